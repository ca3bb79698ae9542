#!/usr/bin/env bash
# Every command and option that tintlore-cli's help prints (the general help and each command's) must be
# in the man page and offered by the bash, zsh and fish completions; a new option that misses one of
# them fails here. Bash and fish are asked for their completions; zsh's script is read as text, after a
# syntax check.
#   cli_docs_test.sh CLI MAN_PAGE BASH_COMPLETION ZSH_COMPLETION FISH_COMPLETION
set -uo pipefail
cli=$1 man=$2 bash_script=$3 zsh_script=$4 fish_script=$5
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

help=$("$cli" --help) || {
    echo "FAIL: $cli --help exited non-zero"
    exit 1
}
commands=$(printf '%s\n' "$help" | awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 } on { print $1 }')
[ -n "$commands" ] || fail "no commands found in --help"

# Options as the help writes them: "-n K", "--color=WHEN", "-h, --help"; words like "tab-separated"
# and ranges like "1-4" are not options.
options_in() { grep -oE '(^|[ ,[(])--?[A-Za-z][A-Za-z-]*' | sed -E 's/^[ ,[(]//' | sort -u; }
all_options=$(printf '%s\n' "$help" | options_in)
declare -A per_command
for c in $commands; do
    if sub=$("$cli" "$c" --help 2>/dev/null); then
        per_command[$c]=$(printf '%s\n' "$sub" | options_in)
        all_options=$(printf '%s\n%s\n' "$all_options" "${per_command[$c]}" | sort -u)
    fi
done
[ -n "$all_options" ] || fail "no options found in --help"

# The man page writes "-" as "\-"; an option counts where it stands as a whole word.
man_text=$(sed 's/\\-/-/g' "$man")
has_word() { grep -qE -- "(^|[^A-Za-z0-9-])$2([^A-Za-z0-9-]|\$)" <<<"$1"; }
for w in $commands $all_options; do
    has_word "$man_text" "$w" || fail "man page: '$w' missing"
done

# bash: the completion function itself, with the words a user has typed.
bash_complete() { # the completions for the words given, the last one being completed
    bash -c '
        source "$1"; shift
        COMP_WORDS=(tintlore-cli "$@"); COMP_CWORD=$#
        _tintlore_cli; printf "%s\n" "${COMPREPLY[@]}"' _ "$bash_script" "$@"
}
bash_commands=$(bash_complete "")
for c in $commands; do
    grep -qx -- "$c" <<<"$bash_commands" || fail "bash: command '$c' not offered"
done
check_bash_options() { # context words..., then the options expected after them
    local context=$1 list=$2 offered o
    # shellcheck disable=SC2086
    offered=$(bash_complete $context - | sed 's/=$//')
    for o in $list; do grep -qx -- "$o" <<<"$offered" || fail "bash: '$o' not offered after 'tintlore-cli $context'"; done
}
check_bash_options "" "$all_options"
for c in "${!per_command[@]}"; do check_bash_options "$c" "${per_command[$c]}"; done
[ "$(bash_complete --color=a | sort | tr '\n' ' ')" = "--color=always --color=auto " ] ||
    fail "bash: --color=a does not offer always and auto"
[ "$(bash_complete --catalogue "" | tr '\n' ' ')" = "1 2 3 4 " ] || fail "bash: --catalogue does not offer 1 to 4"

# fish: its own completion engine, loaded with this script only.
if command -v fish >/dev/null; then
    fish_complete() { fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$fish_script" "$1" | cut -f1; }
    fish_commands=$(fish_complete "tintlore-cli ")
    for c in $commands; do
        grep -qx -- "$c" <<<"$fish_commands" || fail "fish: command '$c' not offered"
    done
    for ctx in "" "${!per_command[@]}"; do
        list=$all_options
        [ -n "$ctx" ] && list=${per_command[$ctx]}
        offered=$( (fish_complete "tintlore-cli $ctx -"; fish_complete "tintlore-cli $ctx --") | sort -u)
        for o in $list; do
            grep -qx -- "$o" <<<"$offered" || fail "fish: '$o' not offered after 'tintlore-cli $ctx'"
        done
    done
else
    fail "fish is not installed (scripts/install-deps installs it)"
fi

# zsh: parses, and names every command and option.
if command -v zsh >/dev/null; then
    zsh -n "$zsh_script" || fail "zsh: the completion script does not parse"
else
    fail "zsh is not installed (scripts/install-deps installs it)"
fi
zsh_text=$(cat "$zsh_script")
for c in $commands; do
    grep -qE -- "'$c:" <<<"$zsh_text" || fail "zsh: command '$c' missing"
done
for o in $all_options; do
    has_word "$zsh_text" "$o" || fail "zsh: '$o' missing"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures mismatches between tintlore-cli's help and its man page or completions"
    exit 1
fi
echo "man page and completions name every command and option of tintlore-cli's help"
