#!/usr/bin/env bash
# Signs a Windows exe with an Authenticode signature (SHA-256) through
# osslsigncode, with the certificate that these variables name:
#   SIGN_CERT=cert.pem SIGN_KEY=key.pem   PEM files; the certificate file may
#                                         hold the chain after the certificate
#   SIGN_PKCS12=file.pfx                  instead of the two
#   SIGN_PASSWORD_FILE=file               the password of an encrypted key or
#                                         of the PKCS#12 file (its first line)
#   SIGN_TIMESTAMP_URL=url                an RFC 3161 time-stamp server
#
#   cmake/sign.sh IN.exe OUT.exe
# IN is left as it is; OUT is written only when the signature was made. The
# password is handed over in its file, never on a command line.
set -euo pipefail

fail() { printf 'sign: %s\n' "$*" >&2; exit 1; }

[ $# -eq 2 ] || fail "usage: sign.sh IN.exe OUT.exe"
in=$1
out=$2
[ -f "$in" ] || fail "no file $in to sign"
[ "$(realpath -m "$in")" != "$(realpath -m "$out")" ] || fail "OUT must be another file than IN ($in)"
command -v osslsigncode >/dev/null || fail "osslsigncode is not installed (cmake/setup.sh installs it)"

cert=${SIGN_CERT:-}
key=${SIGN_KEY:-}
pkcs12=${SIGN_PKCS12:-}
password=${SIGN_PASSWORD_FILE:-}
timestamp=${SIGN_TIMESTAMP_URL:-}

readable() { [ -f "$2" ] && [ -r "$2" ] || fail "$1=$2: no such readable file"; }

arguments=(sign -h sha256)
if [ -n "$pkcs12" ]; then
  [ -z "$cert$key" ] || fail "give either SIGN_PKCS12 or SIGN_CERT and SIGN_KEY, not both"
  readable SIGN_PKCS12 "$pkcs12"
  arguments+=(-pkcs12 "$pkcs12")
elif [ -n "$cert$key" ]; then
  [ -n "$cert" ] || fail "SIGN_KEY needs SIGN_CERT, the certificate of that key"
  [ -n "$key" ] || fail "SIGN_CERT needs SIGN_KEY, the private key of that certificate"
  readable SIGN_CERT "$cert"
  readable SIGN_KEY "$key"
  # Without a password OpenSSL would ask on the terminal, or fail obscurely
  # where there is none.
  if [ -z "$password" ] && grep -q -e '^-----BEGIN ENCRYPTED PRIVATE KEY-----' \
       -e '^Proc-Type: 4,ENCRYPTED' "$key"; then
    fail "SIGN_KEY=$key is encrypted: give its password in a file with SIGN_PASSWORD_FILE"
  fi
  arguments+=(-certs "$cert" -key "$key")
else
  fail "nothing to sign with: give SIGN_CERT and SIGN_KEY, or SIGN_PKCS12"
fi
if [ -n "$password" ]; then
  readable SIGN_PASSWORD_FILE "$password"
  arguments+=(-readpass "$password")
elif [ -n "$pkcs12" ]; then
  # A PKCS#12 file without a password file is tried with the empty one.
  arguments+=(-pass "")
fi
if [ -n "$timestamp" ]; then
  case $timestamp in
    http://* | https://*) ;;
    *) fail "SIGN_TIMESTAMP_URL must be an http:// or https:// address (got '$timestamp')" ;;
  esac
  arguments+=(-ts "$timestamp")
elif [ -z "${PELLWORTH_SIGN_TIMESTAMP_TOLD:-}" ]; then
  # Said before signing, so that it is read whatever follows (dist.sh says
  # it once for all its exes).
  printf 'sign: %s\n' "without SIGN_TIMESTAMP_URL the signature of $out carries no time stamp:" \
    "  it stops verifying when the certificate expires. Give the RFC 3161 time-stamp server" \
    "  that your certificate authority names (SIGN_TIMESTAMP_URL=http://...)." >&2
fi

partial="$out.signing"
rm -f "$partial"
if ! output=$(osslsigncode "${arguments[@]}" -in "$in" -out "$partial" 2>&1 </dev/null); then
  rm -f "$partial"
  printf '%s\n' "$output" | sed 's/^/  osslsigncode: /' >&2
  fail "could not sign $in (osslsigncode's words above)"
fi
mv -f "$partial" "$out"
