# fish completion for tintlore-cli

set -l commands convert find nearest scan palette audit lsp

complete -c tintlore-cli -f
complete -c tintlore-cli -n "not __fish_seen_subcommand_from $commands" -a convert -d 'read each text as GO does; - reads stdin'
complete -c tintlore-cli -n "not __fish_seen_subcommand_from $commands" -a find -d 'catalogue items containing TEXT'
complete -c tintlore-cli -n "not __fish_seen_subcommand_from $commands" -a nearest -d 'the nearest catalogue names'
complete -c tintlore-cli -n "not __fish_seen_subcommand_from $commands" -a scan -d 'colours in Delphi sources and forms'
complete -c tintlore-cli -n "not __fish_seen_subcommand_from $commands" -a palette -d 'the colours scan finds, near-duplicates grouped'
complete -c tintlore-cli -n "not __fish_seen_subcommand_from $commands" -a audit -d 'text too faint for its background in forms'
complete -c tintlore-cli -n "not __fish_seen_subcommand_from $commands" -a lsp -d 'a language server for editors, on standard input and output'
complete -c tintlore-cli -n "__fish_seen_subcommand_from scan palette audit" -F

complete -c tintlore-cli -l alpha -d 'tick Use Alpha: hex texts are $AARRGGBB'
complete -c tintlore-cli -l source -x -a '1 2 3 4' -d 'the text came from catalogue N'
complete -c tintlore-cli -l catalogue -x -a '1 2 3 4' -d 'only catalogue N'
complete -c tintlore-cli -s n -x -d 'how many nearest names'
complete -c tintlore-cli -l hidden -d 'also walk hidden folders and __history, __recovery'
complete -c tintlore-cli -l within -x -d 'cluster colours within dE00 D of the leader'
complete -c tintlore-cli -s v -l verbose -d 'every location of each colour'
complete -c tintlore-cli -l min-ratio -x -d 'one contrast bar R:1 for all text'
complete -c tintlore-cli -l json -d 'one JSON object a line'
complete -c tintlore-cli -l color -f -a 'auto always never' -d 'colour swatches'
complete -c tintlore-cli -s h -l help -d 'show the help'
complete -c tintlore-cli -s V -l version -d 'show the version'
