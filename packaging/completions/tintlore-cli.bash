# bash completion for tintlore-cli                                    -*- shell-script -*-
# Plain bash: works with or without the bash-completion package's helpers.

_tintlore_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD-1]}
    local commands="convert find nearest scan palette audit lsp"
    local options="--alpha --source --catalogue -n --hidden --within -v --verbose --min-ratio --json --color --color= --help -h --version -V"

    # "--color=al": bash splits at "=", so the word before may be "=".
    if [[ $prev == = && (${COMP_WORDS[COMP_CWORD-2]} == --color || ${COMP_WORDS[COMP_CWORD-2]} == --colour) ]]; then
        mapfile -t COMPREPLY < <(compgen -W "auto always never" -- "$cur")
        return
    fi
    if [[ $cur == --color=* || $cur == --colour=* ]]; then
        mapfile -t COMPREPLY < <(compgen -P "${cur%%=*}=" -W "auto always never" -- "${cur#*=}")
        return
    fi
    case $prev in
        --source | --catalogue | --catalog)
            mapfile -t COMPREPLY < <(compgen -W "1 2 3 4" -- "$cur")
            return
            ;;
        -n | --within | --min-ratio)
            return
            ;;
    esac

    local i command=
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --) break ;;
            convert | find | nearest | scan | palette | audit | lsp)
                command=${COMP_WORDS[i]}
                break
                ;;
        esac
    done

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
        return
    fi
    if [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
        return
    fi
    if [[ $command == scan || $command == palette || $command == audit ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}
complete -F _tintlore_cli tintlore-cli
