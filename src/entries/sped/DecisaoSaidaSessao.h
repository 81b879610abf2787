#pragma once
// The one rule by which the staged children of an exits import session follow their exit at the
// session's commit: a child row is copied when its exit is copied by this commit, and stays staged
// while its exit stays staged, whatever the notices of the session. The exit's own decision (its
// mark, the review's) is taken once, by the exits' commit, which lists the exits it copies
// (TMP_COMMIT_IMP_SAIDA, rows of its transaction) and leaves the exits it holds back staged.

#include <string>
#include <string_view>

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

// SQL condition: the exit of the staged row prAlias (same session and company, the exit's staged
// key in column prColunaChave) is copied by the running commit: listed by the exits' commit of this
// transaction or, when the session has no such list (the children committed on their own, after
// it), no longer staged. Names as TTextoSQL::Identificador.
TTextoSQL SaidaCopiadaNaSessao(std::string_view prAlias, std::string_view prColunaChave = "BDCHAVE");

// SQL condition: the exit of the staged row prAlias is still staged (kept back for a later run).
// A staged child leaves its table when this does not hold.
TTextoSQL SaidaMantidaNaSessao(std::string_view prAlias, std::string_view prColunaChave = "BDCHAVE");

}  // namespace escrita
