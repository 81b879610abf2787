#include "entries/sped/DecisaoSaidaSessao.h"

namespace escrita {

namespace DecisaoSaidaSessao_ {

// prTabela (an EXISTS opened on a table of exits, alias prApelido) closed on the staged row prAlias:
// same session, same company, the exit's key (prColunaSaida) equal to the row's (prColunaChave).
TTextoSQL ExisteSaida(TTextoSQL::TTrecho prTabela, std::string_view prApelido, std::string_view prColunaSaida,
                      std::string_view prAlias, std::string_view prColunaChave) {
  const std::string a(prAlias), k(prApelido);
  TTextoSQL w(prTabela);
  w << " WHERE ";
  w.Identificador(k + ".BDSESSAO") << " = ";
  w.Identificador(a + ".BDSESSAO") << " AND ";
  w.Identificador(k + ".BDCODEMP") << " = ";
  w.Identificador(a + ".BDCODEMP") << " AND ";
  w.Identificador(k + "." + std::string(prColunaSaida)) << " = ";
  w.Identificador(a + "." + std::string(prColunaChave)) << ")";
  return w;
}

}  // namespace DecisaoSaidaSessao_

TTextoSQL SaidaCopiadaNaSessao(std::string_view prAlias, std::string_view prColunaChave) {
  // The list of the exits' commit when it ran in this transaction; after it (a commit of the children
  // on their own), an exit copied is one that left the staged exits.
  TTextoSQL w("(");
  w << DecisaoSaidaSessao_::ExisteSaida("EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA KS", "KS", "BDCHAVESESSAO", prAlias,
                                        prColunaChave)
    << " OR (NOT EXISTS (SELECT 1 FROM TMP_COMMIT_IMP_SAIDA KT WHERE KT.BDSESSAO = ";
  w.Identificador(std::string(prAlias) + ".BDSESSAO") << ") AND NOT " << SaidaMantidaNaSessao(prAlias, prColunaChave)
                                                       << "))";
  return w;
}

TTextoSQL SaidaMantidaNaSessao(std::string_view prAlias, std::string_view prColunaChave) {
  return DecisaoSaidaSessao_::ExisteSaida("EXISTS (SELECT 1 FROM TMP_OKA_EMP_TMOVSAI_TEMP HS", "HS", "BDCHAVE", prAlias,
                                          prColunaChave);
}

}  // namespace escrita
