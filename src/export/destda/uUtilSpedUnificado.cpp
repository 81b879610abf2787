#include "export/destda/uUtilSpedUnificado.h"

#include "platform/kvt/dao/ClientDataSet.h"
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

// ---- e-CredAc block 0

std::vector<std::string> TRegistrosBloco0::fRetornaBloco0150_ECredac(TClientDataSet* prTabela) {
  std::vector<std::string> w;
  if (FTipoExportacao != tsECredac || !prTabela) return w;
  const std::string p = fPipeIniFim(FTipoExportacao);
  for (prTabela->First(); !prTabela->Eof(); prTabela->Next()) {
    const std::string wPais = "00000" + prTabela->AsString("COD_PAIS");
    w.push_back(p + "0150|" + prTabela->AsString("COD_PART") + "|" + prTabela->AsString("NOME") + "|" +
                wPais.substr(wPais.size() - 5) + "|" + prTabela->AsString("CNPJ") + "|" + prTabela->AsString("IE") + "|" +
                prTabela->AsString("UF") + "|" + prTabela->AsString("CEP") + "|" + prTabela->AsString("END") + "|" +
                prTabela->AsString("NUM") + "|" + prTabela->AsString("COMPL") + "|" + prTabela->AsString("BAIRRO") +
                "|" + prTabela->AsString("COD_MUN") + p + "|");
    Conta("0150");
  }
  return w;
}

std::vector<std::string> TRegistrosBloco0::fRetornaBloco0300_ECredac(TClientDataSet* prTabela) {
  std::vector<std::string> w;
  if (FTipoExportacao != tsECredac || !prTabela) return w;
  const std::string p = fPipeIniFim(FTipoExportacao);
  for (prTabela->First(); !prTabela->Eof(); prTabela->Next()) {
    w.push_back(p + "0300|" + FormatFloat("0000", static_cast<double>(prTabela->AsInteger("CODLEGAL"))) + "|" +
                prTabela->AsString("DESC") + "|" + prTabela->AsString("ANEX") + "|" + prTabela->AsString("ART") + "|" +
                prTabela->AsString("INC") + "|" + prTabela->AsString("ALIN") + "|" + prTabela->AsString("PRG") + "|" +
                prTabela->AsString("ITM") + "|" + prTabela->AsString("LTR") + "|" + prTabela->AsString("OBS") + p);
    Conta("0300");
  }
  return w;
}

std::vector<std::string> TRegistrosBloco0::fRetornaBloco0_ECredac() {
  const std::string p = fPipeIniFim(FTipoExportacao);
  std::vector<std::string> w;
  const std::string wFinalidade = "0" + IntToStr(Codigo_Finalidade);
  const std::string wCNAE = "0000000" + IntToStr(CNAE);
  w.push_back(p + "0000|LASIMCA|" + Codigo_Versao + "|" + wFinalidade.substr(wFinalidade.size() - 2) + "|" + Periodo +
              "|" + Nome_Empresa + "|" + CNPJ_Empresa + "|" + IE_Empresa + "|" + wCNAE.substr(wCNAE.size() - 7) + "|" +
              IntToStr(Codigo_Cidade_Empresa) + p + "|");
  Conta("0000");
  w.push_back(p + "0001|0" + p);
  Conta("0001");
  for (std::string& l : fRetornaBloco0150_ECredac(Tabela0150)) w.push_back(std::move(l));
  for (std::string& l : fRetornaBloco0300_ECredac(Tabela0300)) w.push_back(std::move(l));
  w.push_back(p + "0990|" + IntToStr(static_cast<int>(w.size()) + 1) + p);
  Conta("0990");
  return w;
}

}  // namespace escrita::destda
