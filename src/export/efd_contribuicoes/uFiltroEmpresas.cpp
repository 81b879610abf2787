// The company filters of an EFD Contribuições run.

#include "export/efd_contribuicoes/uFiltroEmpresas.h"

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita::contribuicoes {

std::string TFiltroEmpresas::Lista() const {
  std::string w;
  for (size_t i = 0; i < Codigos.size(); ++i) {
    if (i > 0) w += ", ";
    w += std::to_string(Codigos[i]);
  }
  return w;
}

std::string TFiltroEmpresas::Condicao(const std::string& prAlias) const {
  if (Vazio()) return "";
  TTextoSQL w;
  Escreve(w, prAlias);
  return w.Texto();
}

void TFiltroEmpresas::Escreve(TTextoSQL& w, const std::string& prAlias) const {
  if (Vazio()) return;
  auto Coluna = [&](const char* prColuna) -> TTextoSQL& {
    if (prAlias.empty()) return w.Identificador(prColuna);
    return w.Identificador(prAlias + "." + prColuna);
  };
  auto Codigos_ = [&]() {
    w << " in (";
    for (size_t i = 0; i < Codigos.size(); ++i) {
      if (i > 0) w << ", ";
      w << Codigos[i];
    }
    w << ")";
  };
  w << "(";
  switch (Modo) {
    case fmTemporaria:
      Coluna("BDCODEMP") << " IN (SELECT t.bdCODEMP FROM TMP_EMPRESAS_SELECT t)";
      break;
    case fmSCP:
      Coluna("BDCODEMPSCP");
      Codigos_();
      break;
    case fmEmpresasSemSCP:
      Coluna("BDCODEMP");
      Codigos_();
      w << " AND (";
      Coluna("BDCODEMPSCP") << " = 0 or ";
      Coluna("BDCODEMPSCP") << " IS NULL)";
      break;
    case fmEmpresas:
      Coluna("BDCODEMP");
      Codigos_();
      break;
  }
  w << ")";
}

}  // namespace escrita::contribuicoes
