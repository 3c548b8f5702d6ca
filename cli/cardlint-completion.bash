# Bash completion of cardlint: its options, and PBN files for the imports.
_cardlint() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}
  case $prev in
    -l|--log|-e|--export)
      COMPREPLY=($(compgen -f -- "$cur"))
      return ;;
    --export-dir)
      COMPREPLY=($(compgen -d -- "$cur"))
      return ;;
    --format)
      COMPREPLY=($(compgen -W 'classic gcc json sarif' -- "$cur"))
      return ;;
    -j|--jobs)
      COMPREPLY=($(compgen -W "1 2 $(nproc 2>/dev/null)" -- "$cur"))
      return ;;
    -h|--help|-V|--version)
      return ;;
  esac
  if [[ $cur == --format=* ]]; then
    COMPREPLY=($(compgen -P '--format=' -W 'classic gcc json sarif' -- "${cur#--format=}"))
    return
  fi
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '-l --log -e --export --in-place --export-dir -v --verbose
      --only-lf --extensions --format --format= -j --jobs -q --quiet -h --help -V --version' -- "$cur"))
    return
  fi
  # PBN files (any letter case) and folders to descend into.
  COMPREPLY=($(compgen -f -X '!*.[pP][bB][nN]' -- "$cur") $(compgen -d -- "$cur"))
}
complete -o filenames -F _cardlint cardlint
