#include "import/framework/uParticipantesRegistroImportacao.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uParticipantesRegistroImportacao_ {
// The digits of a document without the usual punctuation (the registry's index on TTERCEIRO is
// this expression).
#define DIGITOS_DOC(a) "REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(" a ".BDCGCTER, ''), '.', ''), '/', ''), '-', ''), ' ', '')"
constexpr TTextoSQL::TTrecho cDigitosT = DIGITOS_DOC("t");
constexpr TTextoSQL::TTrecho cDigitosR = DIGITOS_DOC("r");
constexpr TTextoSQL::TTrecho cDigitosV = DIGITOS_DOC("v");
#undef DIGITOS_DOC
}  // namespace uParticipantesRegistroImportacao_

std::string TBuscaParticipanteRegistro::Digitos(const std::string& prTexto) {
  std::string w;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

bool TBuscaParticipanteRegistro::DocumentoDado(const std::string& prDocumento) {
  const std::string t = Trim(prDocumento);
  return !t.empty() && t != "#";
}

const TParticipanteRegistroImportacao* TBuscaParticipanteRegistro::Procura(TConexaoBanco& prCon, int prCodigo,
                                                                          const std::string& prDocumento) {
  const bool wPorDocumento = DocumentoDado(prDocumento);
  if (!wPorDocumento && prCodigo < 1) return nullptr;
  const std::string wTexto = Trim(prDocumento);
  const std::string wDigitos = Digitos(wTexto);
  TTextoSQL w("SELECT v.BDCODTER, v.BDNOMETER, v.BDCGCTER, v.BDAPELIDOTER, v.BDCODPAIS FROM ");
  if (wPorDocumento) {
    // The participants whose registration or a registration row of a reference may match (each
    // look-up by its index: the registry is the office's, thousands of rows), then the match as the
    // reference shows them.
    w << "(SELECT t.BDCODTER FROM TTERCEIRO t WHERE t.BDCGCTER = ";
    w.Literal(wTexto) << " UNION SELECT t.BDCODTER FROM TTERCEIRO t WHERE t.BDAPELIDOTER = ";
    w.Literal(wTexto);
    if (!wDigitos.empty()) {
      w << " UNION SELECT t.BDCODTER FROM TTERCEIRO t WHERE " << uParticipantesRegistroImportacao_::cDigitosT << " = ";
      w.Literal(wDigitos);
    }
    w << " UNION SELECT r.BDCODTER FROM TTERCEIRO_REF r WHERE r.BDCGCTER = ";
    w.Literal(wTexto) << " OR r.BDAPELIDOTER = ";
    w.Literal(wTexto);
    if (!wDigitos.empty()) {
      w << " OR " << uParticipantesRegistroImportacao_::cDigitosR << " = ";
      w.Literal(wDigitos);
    }
    w << ") c JOIN VW_TTERCEIRO v ON v.BDCODTER = c.BDCODTER WHERE v.BDCGCTER = ";
    w.Literal(wTexto) << " OR v.BDAPELIDOTER = ";
    w.Literal(wTexto);
    if (!wDigitos.empty()) {
      w << " OR " << uParticipantesRegistroImportacao_::cDigitosV << " = ";
      w.Literal(wDigitos);
    }
  } else {
    w << "VW_TTERCEIRO v WHERE v.BDCODTER = " << prCodigo;
  }
  w << " ORDER BY v.BDCODTER";
  if (w.Texto() != FConsulta) {
    FConsulta = w.Texto();
    FLinhas.clear();
    for (auto& l : prCon.ConsultaSQL(FConsulta)) {
      auto t = [&](size_t i) { return l[i].IsNull() ? std::string() : l[i].AsString(); };
      FLinhas.push_back({static_cast<int>(l[0].AsInt64Def()), t(1), t(2), t(3), static_cast<int>(l[4].AsInt64Def())});
    }
  }
  if (!wPorDocumento) return FLinhas.empty() ? nullptr : &FLinhas.front();
  for (const auto& p : FLinhas)
    if (p.CNPJ == wTexto || (!wDigitos.empty() && Digitos(p.CNPJ) == wDigitos)) return &p;
  for (const auto& p : FLinhas)
    if (p.Apelido == wTexto) return &p;
  return nullptr;
}

}  // namespace escrita
