#include "import/nfse/uImportacaoNFSeTaubateMGR.h"

#include <map>

#include "import/nfse/uLeiautesTextoNFSe.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

std::string TImportacaoNFSeTaubateMGR::GetTipoNF(const std::string& prTipo) {
  switch (StrToIntDef(Trim(prTipo), 0)) {
    case 1: return "N";
    case 2: return "C";
    case 3: return "E";
    case 4: return "D";
    case 5: return "O";
    default: return {};
  }
}

void TImportacaoNFSeTaubateMGR::ValidaArquivo(const std::string& prArquivo) {
  CreateSLArquivo(prArquivo);
  FFormatoImp = 1;
  const std::string wPrimeira = FSLArquivo.Count() > 0 ? FSLArquivo[0] : std::string();
  if (Trim(wPrimeira).find('|') != std::string::npos) {
    FFormatoImp = 2;
    FSeparador = "|";
  }
  const std::vector<std::string> c = leiaute_texto::Campos(wPrimeira, '|');
  FCNPJEmp = leiaute_texto::Campo(c, 1);
  TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
  // A first line without the company (or without "|") is not the header of this layout.
  if (FRegistroOK && leiaute_texto::Campo(c, 0) != "10") {
    leiaute_texto::AvisoArquivo(FTipoImportacaoAutomatica == tiaNenhuma, *GetInconsistenciasKVT(),
                                "Este arquivo está fora do formato!");
    FRegistroOK = false;
  }
}

void TImportacaoNFSeTaubateMGR::GetDadosSeparador(const std::string& prSeparador) {
  TImportacaoNFSeMGR::GetDadosSeparador(prSeparador);
  using leiaute_texto::Campo;
  const char wSep = prSeparador.empty() ? '|' : prSeparador[0];
  const int n = FSLArquivo.Count();
  for (int i = 0; i < n; ++i) {
    if (FStatusProgresso && n > 0) FStatusProgresso->setSecondaryStatusProgress((i + 1) * 100 / n);
    const std::vector<std::string> c = leiaute_texto::Campos(FSLArquivo[i], wSep);
    if (StrToIntDef(Campo(c, 0), -1) != 20) continue;
    if (c.size() < 54) {
      const std::string m = "Este arquivo está fora do formato. Registro tipo 20, linha " + std::to_string(i + 1);
      if (FTipoImportacaoAutomatica == tiaNenhuma)
        DlgInfOk(m);
      else
        AddErro(m);
      return;
    }
    // The issue date and the amounts first: a field that does not read refuses that note alone,
    // with its field, and nothing of it is staged.
    TDateTime wData, wCancelamento;
    std::map<size_t, Currency> wValores;
    try {
      wData = leiaute_texto::DataDMA("data de emissão", Campo(c, 4));
      if (!Campo(c, 25).empty()) wCancelamento = leiaute_texto::DataDMA("data de cancelamento", Campo(c, 25));
      for (size_t k : {47, 48, 50, 52, 53}) wValores[k] = leiaute_texto::ValorTexto(std::to_string(k + 1), Campo(c, k));
      wValores[51] = LeAliquotaCampo("52", Campo(c, 51), cNumeroQualquerMilhar, faPercentual);
    } catch (const ECampoArquivo& e) {
      AddNotaRecusada(e.what(), Campo(c, 2));
      continue;
    }
    VerificaDataValida(FormatDateTime("yyyymmdd", wData));
    if (!FRegistroOK) continue;
    TClientDataSet& d = *FCdsFieldsImp;
    auto V = [&wValores](size_t k) { return Variant(wValores.at(k)); };
    d.Append();
    d.SetValue("bdNRDOCINI", Variant(Campo(c, 2)));
    d.SetValue("bdNRDOCFIM", Variant(Campo(c, 2)));
    d.SetValue("bdSERIE", Variant(CortaTextoUtf8(Campo(c, 3), 5)));
    d.SetValue("bdDTEMISSAO", Variant(wData));
    d.SetValue("bdCHAVENFE", Variant(Campo(c, 6)));
    d.SetValue("bdTIPOCGCP", Variant(leiaute_texto::Inteiro(Campo(c, 10))));
    d.SetValue("bdCGCP", Variant(Campo(c, 11)));
    d.SetValue("bdRAZAOSOCIALP", Variant(Campo(c, 12)));
    leiaute_texto::Endereco(d, Campo(c, 13), 'P');
    d.SetValue("bdNUMEROP", Variant(Campo(c, 14)));
    d.SetValue("bdCOMPLP", Variant(Campo(c, 15)));
    d.SetValue("bdBAIRROP", Variant(Campo(c, 16)));
    d.SetValue("bdNOMCIDP", Variant(Campo(c, 17)));
    d.SetValue("bdUFP", Variant(Campo(c, 18)));
    if (!leiaute_texto::CEP(Campo(c, 19)).empty()) d.SetValue("bdCEPP", Variant(leiaute_texto::CEP(Campo(c, 19))));
    d.SetValue("bdEMAILP", Variant(Campo(c, 20)));
    d.SetValue("bdTIPONF", Variant(Campo(c, 24)));
    // Status 2 is a cancelled note: stored cancelled, not with the values of a normal one.
    if (StrToIntDef(Campo(c, 24), 0) == 2) d.SetValue("bdCODSITNF", Variant(2));
    if (!Campo(c, 25).empty()) d.SetValue("bdDATACANC", Variant(wCancelamento));
    d.SetValue("bdTIPOCGCT", Variant(leiaute_texto::Inteiro(Campo(c, 27))));
    d.SetValue("bdCGCT", Variant(Campo(c, 28)));
    d.SetValue("bdRAZAOSOCIALT", Variant(Campo(c, 29)));
    leiaute_texto::Endereco(d, Campo(c, 30), 'T');
    d.SetValue("bdNUMEROT", Variant(Campo(c, 31)));
    d.SetValue("bdCOMPLT", Variant(Campo(c, 32)));
    d.SetValue("bdBAIRROT", Variant(Campo(c, 33)));
    d.SetValue("bdNOMCIDT", Variant(Campo(c, 34)));
    d.SetValue("bdUFT", Variant(Campo(c, 35)));
    if (!leiaute_texto::CEP(Campo(c, 36)).empty()) d.SetValue("bdCEPT", Variant(leiaute_texto::CEP(Campo(c, 36))));
    d.SetValue("bdEMAILT", Variant(Campo(c, 37)));
    d.SetValue("bdCODATIV", Variant(Campo(c, 45)));
    d.SetValue("bdVLRSERV", V(47));
    d.SetValue("bdISENTASOUTRAS", V(48));
    d.SetValue("bdBASEISS", V(50));
    d.SetValue("bdALIQISS", V(51));
    d.SetValue("bdVLRISS", V(52));
    d.SetValue("bdVLRRETISS", V(53));
    for (const char* k : {"bdIEP", "bdIMP", "bdIET", "bdIMT"}) d.SetValue(k, Variant(std::string()));
    for (const char* k : {"bdISSISENTAS", "bdOUTRASISS", "bdACREDEDUCOES", "bdBASEIR", "bdALIQIR", "bdVLRIR"})
      d.SetValue(k, Variant(Currency()));
    d.SetValue("bdCODTIPO", Variant(122));
    d.Post();
    SetRegistroDAO();
    FFirstLanc = false;
  }
}

}  // namespace escrita
