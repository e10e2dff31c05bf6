# PNG checks for the render tests, with coreutils and gzip only (sourced, not a test itself).

# Prints WIDTHxHEIGHT of a PNG file, or fails when it is no PNG.
png_size() {
  local signature
  signature=$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')
  [[ $signature == 89504e470d0a1a0a ]] || { echo "not a PNG: $1" >&2; return 1; }
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ printf "%dx%d\n", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

# Prints how many different byte values the picture's filtered rows hold. A blank frame (one
# colour, or a smooth fall-off) filters to a handful; drawn text and shapes to well over 100.
png_variety() {
  local file=$1 offset=8 size length type data
  size=$(stat -c %s "$file")
  data=$(mktemp)
  while ((offset + 8 <= size)); do
    length=$(od -An -tu1 -j"$offset" -N4 "$file" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 }')
    type=$(dd if="$file" bs=1 skip=$((offset + 4)) count=4 2>/dev/null)
    [[ $type == IDAT ]] && tail -c +$((offset + 9)) "$file" | head -c "$length" >>"$data"
    offset=$((offset + 12 + length))
  done
  # The rows are one zlib stream: as the body of a gzip member (header made up, trailer
  # missing), gzip inflates it and then complains about the end, which is expected.
  { printf '\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03'; tail -c +3 "$data"; } |
    gzip -dc 2>/dev/null | od -An -v -tu1 -w1 | sort -u | wc -l
  rm -f "$data"
}
