#include "export/destda/uUtilSpedUnificado.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::destda {

std::string fPipeIniFim(TTipoSped prTipo) { return prTipo == tsECredac ? std::string() : std::string("|"); }

TRegistroSped::TRegistroSped(std::string prID) : FID(std::move(prID)) {
  if (FID.empty()) throw Exception("É necessário informar a ID desse registro!");
}

TBloco9_Totalizador::TBloco9_Totalizador(std::string prRegistro, int prQtde)
    : TRegistroSped("9900"), FRegistro(std::move(prRegistro)), FQuantidade(prQtde) {}

std::string TBloco9_Totalizador::fRetornaRegistro9900(TTipoSped prTipoExportacao) const {
  const std::string p = fPipeIniFim(prTipoExportacao);
  return p + "9900|" + FRegistro + "|" + IntToStr(FQuantidade) + p;
}

TBloco9_Totalizador* TBloco9::Busca(const std::string& prRegistro) const {
  for (const auto& t : wListaTotalizadores)
    if (SameText(t->GetRegistro(), prRegistro)) return t.get();
  return nullptr;
}

void TBloco9::pAdicionaRegistro(const std::string& prRegistro, int prQtde) {
  if (TBloco9_Totalizador* t = Busca(prRegistro))
    t->pAdicionaRegistro(prQtde);
  else
    wListaTotalizadores.push_back(std::make_unique<TBloco9_Totalizador>(prRegistro, prQtde));
}

int TBloco9::Quantidade(const std::string& prRegistro) const {
  const TBloco9_Totalizador* t = Busca(prRegistro);
  return t ? t->GetQuantidade() : 0;
}

std::vector<std::string> TBloco9::fRetornaBloco9(int prTotalArquivo) {
  const std::string p = fPipeIniFim(FTipoExportacao);
  pAdicionaRegistro("9001", 1);
  std::vector<std::string> w;
  const std::string wInd = FIndConteudo == 4 ? "1" : (FTemMovimento ? "0" : "1");
  w.push_back(p + "9001|" + wInd + p);
  for (const auto& t : wListaTotalizadores) w.push_back(t->fRetornaRegistro9900(FTipoExportacao));
  w.push_back(p + "9900|9900|" + IntToStr(static_cast<int>(wListaTotalizadores.size()) + 3) + p);
  w.push_back(p + "9900|9990|1" + p);
  w.push_back(p + "9900|9999|1" + p);
  w.push_back(p + "9990|" + IntToStr(static_cast<int>(w.size()) + 2) + p);
  w.push_back(p + "9999|" + IntToStr(prTotalArquivo + static_cast<int>(w.size()) + 1) + p);
  return w;
}

}  // namespace escrita::destda
