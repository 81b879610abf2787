#include "import/framework/uParticipantesRegistroImportacao.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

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
  TTextoSQL w("SELECT BDCODTER, BDNOMETER, BDCGCTER, BDAPELIDOTER, BDCODPAIS FROM VW_TTERCEIRO WHERE ");
  if (wPorDocumento) {
    w << "BDCGCTER = ";
    w.Literal(wTexto) << " OR BDAPELIDOTER = ";
    w.Literal(wTexto);
    if (!wDigitos.empty()) {
      w << " OR REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(BDCGCTER, ''), '.', ''), '/', ''), '-', ''), ' ', '') = ";
      w.Literal(wDigitos);
    }
  } else {
    w << "BDCODTER = " << prCodigo;
  }
  w << " ORDER BY BDCODTER";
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
