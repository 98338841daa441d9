# The completion scripts: the one for bash loads in a real bash and completes commands, options,
# the fixed values of an option and file names; the zsh and fish ones pass their shell's syntax
# check where that shell is installed.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
cd "$QV_WORK" || exit 1
"$QV_BIN" completion bash >quorvane.bash
"$QV_BIN" completion zsh >_quorvane
"$QV_BIN" completion fish >quorvane.fish
touch LOTTO649.TXT LOTTO.csv

# Completes the words after "quorvane" as bash would on TAB: prints the candidates, one line.
complete_words() {
  bash -c 'source ./quorvane.bash
    COMP_WORDS=(quorvane "$@"); COMP_CWORD=$#; COMP_LINE="quorvane $*"; COMP_POINT=${#COMP_LINE}
    _quorvane; [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' complete "$@"
}

qv_expect "bash registers the completion" eval \
  'bash -c "source ./quorvane.bash; complete -p quorvane" | grep -q -- "-F _quorvane quorvane"'
qv_expect_eq "a command from its first letters" "predict " "$(complete_words pr)"
qv_expect_eq "every command" "analyse analyze backtest check completion import predict stats wheel " "$(complete_words '')"
qv_expect "an alias completes as its command" eval 'complete_words analyse --js | grep -q -- "--json"'
qv_expect "the options of a command" eval 'complete_words wheel --op | grep -q -- "--optimise"'
qv_expect "no option of another command" eval '! complete_words wheel --dr | grep -q -- "--draw"'
qv_expect_eq "a file after an option that takes one" "LOTTO.csv LOTTO649.TXT " "$(complete_words check x --working LO)"
qv_expect_eq "the values of an option" "dmy mdy " "$(complete_words import --date-order '')"
qv_expect_eq "nothing after an option that takes a number" "" "$(complete_words wheel --pick '')"
qv_expect_eq "the operand of a command is a file" "LOTTO649.TXT " "$(complete_words analyze LOTTO6)"
qv_expect_eq "the shells of completion" "bash fish zsh " "$(complete_words completion '')"

if command -v zsh >/dev/null; then
  qv_expect "zsh reads its script" zsh -n _quorvane
fi
if command -v fish >/dev/null; then
  qv_expect "fish reads its script" fish --no-execute quorvane.fish
fi
qv_expect_eq "an unknown shell is bad usage" 2 "$("$QV_BIN" completion tcsh >/dev/null 2>&1; echo $?)"
qv_done
