// Services inside an NF-e: which lines of a conjugated note are services taxed by the municipal ISS,
// the service nature of their items and the test of a service line already met in the run.
#include <string>

#include "import/uImportacaoMovProPadrao.h"
#include "import/uXMLImportNFe.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

bool TXMLImportNFe::IsNFeComServico(int prCodNat) {
  bool wServico = false;
  for (int p = 1; p <= 7; ++p)
    if (p != 4 && prCodNat == p * 1000000 + 933000) wServico = true;
  TClientDataSet* D = FCDSProdutos;
  if (!wServico || !D || D->IsEmpty() || D->Eof()) return false;
  auto wPositivo = [D](const char* prCampo) {
    return !D->Value(prCampo).IsNull() && D->AsCurrency(prCampo) > Currency();
  };
  return wPositivo("BDISS_BC") || wPositivo("BDISS_ALIQ") || wPositivo("BDISS_ISS") || !D->Value("BDISS_MUNFG").IsNull() ||
         (!D->Value("BDISS_ATIV").IsNull() && !D->AsString("BDISS_ATIV").empty()) || !D->Value("BDISS_IND").IsNull() ||
         !D->Value("BDISS_INC").IsNull();
}

int TXMLImportNFe::GetCFOPServico(int prCODNAT) {
  for (int p = 1; p <= 7; ++p)
    if (p != 4 && prCODNAT == p * 1000000 + 933999) return p * 1000000 + 933000;
  return prCODNAT;
}

bool TXMLImportNFe::VerificaDuplicidade(TImportacaoMovProPadrao* prImportacaoMovPro, int prCodEmp, int prChaveLan,
                                        int prChaveSer, int prCountProd) {
  const bool wSaida = prImportacaoMovPro && prImportacaoMovPro->InheritsFrom("TImportacaoMovProSai");
  const std::string wSufixo = wSaida ? "SAI" : "ENT";
  // Its parts apart, so that 1, 23 is not 12, 3.
  const std::string wChave = std::to_string(prCodEmp) + "|" + std::to_string(prChaveLan) + "|" +
                             std::to_string(prChaveSer) + "|" + std::to_string(prCountProd) + "|" + wSufixo;
  TDAOFactory* V = wSaida ? FVinculosServicoSai : FVinculosServicoEnt;
  const bool wRepetido =
      V && V->Active() && FListaNotas.contains(wChave) &&
      V->SearchKey(wSaida ? "BDCODEMP;BDCHAVESAI;BDCHAVESER" : "BDCODEMP;BDCHAVEENT;BDCHAVESER",
                   {Variant(prCodEmp), Variant(prChaveLan), Variant(prChaveSer)});
  FListaNotas.insert(wChave);
  return wRepetido;
}

}  // namespace escrita
