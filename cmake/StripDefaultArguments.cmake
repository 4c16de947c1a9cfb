# Removes the default arguments widl writes into the C++ declarations: its
# BSTR defaults are string literals, not BSTRs, so C++ callers pass every
# argument themselves.
file(READ "${HEADER}" text)
string(REGEX REPLACE "([A-Za-z0-9_]) = [^,;()]+([,)])" "\\1\\2" text "${text}")
file(WRITE "${HEADER}" "${text}")
