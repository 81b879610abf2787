#include "import/nfse/uImportacaoNFeSaoPauloMGR.h"

#include "import/nfse/uLeiautesTextoNFSe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoNFeSaoPauloMGR_ {

using leiaute_texto::Campo;

const char* const cForaDoFormatoSP = "Este arquivo está fora do formato!";

}  // namespace uImportacaoNFeSaoPauloMGR_

using namespace uImportacaoNFeSaoPauloMGR_;

bool TImportacaoNFeSaoPauloMGR::Inicializa() {
  TImportacaoNFSeMGR::Inicializa();
  FNumNFTSDoc = TNumNFTSDoc::NFTS;
  FDtEmissaoRPS = TDT_Emissao_RPS::Emissao;
  FTipoLanSemCombo = 1;
  FCamposTab.clear();
  return true;
}

std::string TImportacaoNFeSaoPauloMGR::GetTipoNF(const std::string& prTipo) { return UpperCase(prTipo); }

int TImportacaoNFeSaoPauloMGR::TipoLanAtual() const { return GetTipoLan() ? GetTipoLan()->ItemIndex() : FTipoLanSemCombo; }

void TImportacaoNFeSaoPauloMGR::PoeTipoLan(int prTipo) {
  if (GetTipoLan())
    GetTipoLan()->SetItemIndex(prTipo);
  else
    FTipoLanSemCombo = prTipo;
}

bool TImportacaoNFeSaoPauloMGR::Validar() {
  const std::string l = FSLArquivo.Count() > 1 ? FSLArquivo[1] : std::string();
  FCamposTab = leiaute_texto::Campos(StringReplace(l, "\t", "|", {rfReplaceAll}), '|');
  std::string wPrimeiro, wSegundo;
  const bool wTabulado = StrToIntDef(Campo(FCamposTab, 0), -1) == 2;
  if (wTabulado) {
    wPrimeiro = Campo(FCamposTab, 10);
    wSegundo = Campo(FCamposTab, 34);
  } else {
    FCamposTab.clear();
    auto Doc = [&l](int prIndicador, int prIni) {
      return leiaute_texto::DocumentoIndicador(GetCampoTXT(l, prIndicador, prIndicador), GetCampoTXT(l, prIni, prIni + 13));
    };
    const bool wEmitidos = TipoLanAtual() == 1;
    wPrimeiro = wEmitidos ? Doc(70, 71) : Doc(59, 60);
    wSegundo = wEmitidos ? Doc(518, 519) : Doc(496, 497);
  }
  const std::string wEmp = CNPJEmpresa(true);
  if (!wEmp.empty() && wEmp == SoNumeros(wPrimeiro)) {
    FCNPJEmp = SoNumeros(wPrimeiro);
  } else if (!wEmp.empty() && wEmp == SoNumeros(wSegundo)) {
    FCNPJEmp = SoNumeros(wSegundo);
    wFiltroTipoLan = 2;
    PoeTipoLan(wTabulado ? 2 : 0);
  } else {
    FCNPJEmp.clear();
  }
  return !FCNPJEmp.empty();
}

void TImportacaoNFeSaoPauloMGR::ValidaArquivo(const std::string& prArquivo) {
  CreateSLArquivo(prArquivo);
  FFormatoImp = 1;
  FCamposTab.clear();
  const std::string wPrimeira = FSLArquivo.Count() > 0 ? Trim(FSLArquivo[0]) : std::string();
  // A separated file has no reader here: refused, not accepted with nothing read.
  if (wPrimeira.find(';') != std::string::npos) {
    leiaute_texto::AvisoArquivo(FTipoImportacaoAutomatica == tiaNenhuma, *GetInconsistenciasKVT(), cForaDoFormatoSP);
    FRegistroOK = false;
    return;
  }
  if (FTipoImportacaoAutomatica == tiaPulvo) PoeTipoLan(1);
  if (!Validar()) {
    PoeTipoLan(TipoLanAtual() == 1 ? 2 : 1);
    Validar();
  }
  TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
  if (!FRegistroOK) return;
  const bool wFora = FCamposTab.empty() ? wPrimeira.substr(0, 1) != "1" : StrToIntDef(Campo(FCamposTab, 0), -1) != 2;
  if (wFora) {
    leiaute_texto::AvisoArquivo(FTipoImportacaoAutomatica == tiaNenhuma, *GetInconsistenciasKVT(), cForaDoFormatoSP);
    FRegistroOK = false;
  }
}

void TImportacaoNFeSaoPauloMGR::GetDadosTXT() {
  const int wTipoAntes = TipoLanAtual();
  TImportacaoNFSeMGR::GetDadosTXT();
  const bool wTabulado = !FCamposTab.empty();
  // Client notes mix the NFS-e the client issued and the NFTS of the services it took: both kinds.
  if (FImportacaoClientes && !wTabulado) wFiltroTipoLan = 0;
  const int n = FSLArquivo.Count();
  // The closing line of the file is not a note.
  for (int i = 0; i + 1 < n; ++i) {
    if (FStatusProgresso && n > 0) FStatusProgresso->setSecondaryStatusProgress((i + 1) * 100 / n);
    // A date that does not read refuses that note alone, with its field: nothing of it is staged.
    const std::string l = FSLArquivo[i];
    try {
      if (wTabulado) {
        const std::vector<std::string> c = leiaute_texto::Campos(l, '\t');
        if (StrToIntDef(Campo(c, 0), -1) != 2) continue;
        FDataFiltro = FDtEmissaoRPS == TDT_Emissao_RPS::RPS ? LeDataCampo("data do RPS", Campo(c, 7), fdDiaMesAno)
                                                            : LeDataCampo("data de emissão", Campo(c, 2), fdDiaMesAno);
        VerificaDataValida(FDataFiltro);
        const int k = TipoLanAtual();
        if (FRegistroOK && (k == 1 || k == 2)) LinhaTabulada(c, FDataFiltro);
        continue;
      }
      const int wTipo = StrToIntDef(Trim(GetCampoTXT(l, 1, 1)), -1);
      bool wNFTS = false;
      if (FImportacaoClientes) {
        // Client notes: the NFS-e and NFTS lines, by their own type; no other line is a note.
        if (wTipo != 2 && wTipo != 4) continue;
        wNFTS = wTipo == 4;
      } else if (TipoLanAtual() == 2) {
        if (wTipo != 4) continue;
        wNFTS = true;
      } else if (wTipo != 2) {
        continue;
      }
      FDataFiltro = Trim(wNFTS ? GetCampoTXT(l, 43, 50) : GetCampoTXT(l, 54, 61));
      FDataFiltro = FDataFiltro.empty() ? LeDataCampo("data de emissão", GetCampoTXT(l, 10, 17), fdAAAAMMDD)
                                        : LeDataCampo(wNFTS ? "data da prestação" : "data do RPS", FDataFiltro, fdAAAAMMDD);
      VerificaDataValida(FDataFiltro);
      if (!FRegistroOK) continue;
      if (wNFTS)
        LinhaNFTS(l);
      else
        LinhaNFSe(l);
    } catch (const ECampoArquivo& e) {
      FCdsFieldsImp->Cancel();
      std::string wNumero = wTabulado ? Campo(leiaute_texto::Campos(l, '\t'), 1) : Trim(GetCampoTXT(l, 2, 9));
      if (!wTabulado) wNumero.erase(0, std::min(wNumero.find_first_not_of('0'), wNumero.size() - 1));
      AddNotaRecusada(e.what(), wNumero);
    }
  }
  PoeTipoLan(wTipoAntes);
}

void TImportacaoNFeSaoPauloMGR::Grava() {
  FCdsFieldsImp->Post();
  SetRegistroDAO();
  FFirstLanc = false;
}

void TImportacaoNFeSaoPauloMGR::LinhaNFSe(const std::string& l) {
  TClientDataSet& d = *FCdsFieldsImp;
  auto T = [&l](int a, int b) { return Trim(GetCampoTXT(l, a, b)); };
  auto V = [&l](int a, int b) {
    return Variant(leiaute_texto::ValorCentesimos(std::to_string(a) + " a " + std::to_string(b), GetCampoTXT(l, a, b)));
  };
  d.Append();
  std::string wNumero = T(2, 9);
  // The document number: the RPS number of the note (42-53) when asked and given.
  if (FNumNFTSDoc == TNumNFTSDoc::NumDoc && !T(42, 53).empty()) wNumero = T(42, 53);
  d.SetValue("bdNRDOCINI", Variant(wNumero));
  d.SetValue("bdNRDOCFIM", Variant(wNumero));
  d.SetValue("bdDTEMISSAO", Variant(leiaute_texto::DataAAAAMMDD("data de emissão", FDataFiltro)));
  d.SetValue("bdCHAVENFE", Variant(T(24, 31)));
  d.SetValue("bdSERIE", Variant(T(37, 41)));
  d.SetValue("bdIEP", Variant(std::string()));
  d.SetValue("bdIMP", Variant(T(62, 69)));
  d.SetValue("bdTIPOCGCP", Variant(leiaute_texto::Inteiro(T(70, 70))));
  d.SetValue("bdCGCP", Variant(leiaute_texto::DocumentoIndicador(T(70, 70), GetCampoTXT(l, 71, 84))));
  d.SetValue("bdRAZAOSOCIALP", Variant(T(85, 159)));
  leiaute_texto::Endereco(d, T(160, 162) + " " + T(163, 212), 'P');
  d.SetValue("bdNUMEROP", Variant(T(213, 222)));
  d.SetValue("bdCOMPLP", Variant(T(223, 252)));
  d.SetValue("bdBAIRROP", Variant(T(253, 282)));
  d.SetValue("bdNOMCIDP", Variant(T(283, 332)));
  d.SetValue("bdUFP", Variant(T(333, 334)));
  if (!leiaute_texto::CEP(T(335, 342)).empty()) d.SetValue("bdCEPP", Variant(leiaute_texto::CEP(T(335, 342))));
  d.SetValue("bdEMAILP", Variant(T(343, 417)));
  const std::string wStatus = UpperCase(T(419, 419));
  d.SetValue("bdTIPONF", Variant(wStatus));
  const std::string wCanc = T(420, 427);
  if (!wCanc.empty()) d.SetValue("bdDATACANC", Variant(leiaute_texto::DataAAAAMMDD("data de cancelamento", wCanc)));
  d.SetValue("bdCODSITNF", Variant(wStatus == "C" || wStatus == "S" || !wCanc.empty() ? 2 : 0));
  d.SetValue("bdVLRSERV", V(448, 462));
  const Currency wDeducoes = leiaute_texto::ValorCentesimos("463 a 477", GetCampoTXT(l, 463, 477));
  d.SetValue("bdISENTASOUTRAS", Variant(wDeducoes.Raw() > 0 ? wDeducoes : Currency()));
  d.SetValue("bdCODATIV", Variant(T(478, 482)));
  d.SetValue("bdALIQISS", V(483, 486));
  const Currency wISS = leiaute_texto::ValorCentesimos("487 a 501", GetCampoTXT(l, 487, 501));
  d.SetValue("bdVLRISS", Variant(wISS));
  d.SetValue("bdVLRRETISS", Variant(UpperCase(T(517, 517)) == "S" ? wISS : Currency()));
  const std::string wIndT = T(518, 518);
  d.SetValue("bdTIPOCGCT", Variant(leiaute_texto::Inteiro(wIndT)));
  if (wIndT != "3") d.SetValue("bdCGCT", Variant(leiaute_texto::DocumentoIndicador(wIndT, GetCampoTXT(l, 519, 532))));
  d.SetValue("bdIMT", Variant(T(533, 540)));
  d.SetValue("bdIET", Variant(T(541, 552)));
  d.SetValue("bdRAZAOSOCIALT", Variant(T(553, 627)));
  if (wIndT != "3" || !T(628, 630).empty()) leiaute_texto::Endereco(d, T(628, 630) + " " + T(631, 680), 'T');
  d.SetValue("bdNUMEROT", Variant(T(681, 690)));
  d.SetValue("bdCOMPLT", Variant(T(691, 720)));
  d.SetValue("bdBAIRROT", Variant(T(721, 750)));
  d.SetValue("bdNOMCIDT", Variant(T(751, 800)));
  d.SetValue("bdUFT", Variant(wIndT == "3" ? std::string("EX") : T(801, 802)));
  const std::string wCEPT = T(803, 810);
  d.SetValue("bdCEPT", Variant(wCEPT.size() > 5 ? wCEPT.substr(0, 5) + "-" + wCEPT.substr(5) : wCEPT));
  d.SetValue("bdEMAILT", Variant(T(811, 885)));
  d.SetValue("BDVLRRETPIS", V(1037, 1051));
  d.SetValue("BDVLRRETCOFINS", V(1052, 1066));
  d.SetValue("bdVLRINSS", V(1067, 1081));
  d.SetValue("BDVLRRETIR", V(1082, 1096));
  d.SetValue("bdVLRIR", V(1082, 1096));
  d.SetValue("BDVLRRETCSOCIAL", V(1097, 1111));
  for (const char* c : {"bdBASEISS", "bdISSISENTAS", "bdOUTRASISS", "bdACREDEDUCOES", "bdBASEIR", "bdALIQIR"})
    d.SetValue(c, Variant(Currency()));
  d.SetValue("BDCODTIPO", Variant(122));
  if (wIndT == "3") ContraparteDaTela('T');
  Grava();
}

void TImportacaoNFeSaoPauloMGR::LinhaNFTS(const std::string& l) {
  TClientDataSet& d = *FCdsFieldsImp;
  auto T = [&l](int a, int b) { return Trim(GetCampoTXT(l, a, b)); };
  auto V = [&l](int a, int b) {
    return Variant(leiaute_texto::ValorCentesimos(std::to_string(a) + " a " + std::to_string(b), GetCampoTXT(l, a, b)));
  };
  d.Append();
  const std::string wNumero = FNumNFTSDoc == TNumNFTSDoc::NumDoc ? T(31, 42) : T(2, 9);
  d.SetValue("bdNRDOCINI", Variant(wNumero));
  d.SetValue("bdNRDOCFIM", Variant(wNumero));
  d.SetValue("bdDTEMISSAO", Variant(leiaute_texto::DataAAAAMMDD("data de emissão", FDataFiltro)));
  d.SetValue("bdSERIE", Variant(T(26, 30)));
  // The first party (the taker, who issues the NFTS) in the taker's columns with its municipal
  // registration (51-58); the second (the provider) in the provider's with its own (511-518).
  d.SetValue("bdIMT", Variant(T(51, 58)));
  const std::string wIndT = T(59, 59);
  d.SetValue("bdTIPOCGCT", Variant(leiaute_texto::Inteiro(wIndT)));
  d.SetValue("bdCGCT", Variant(leiaute_texto::DocumentoIndicador(wIndT, GetCampoTXT(l, 60, 73))));
  d.SetValue("bdRAZAOSOCIALT", Variant(T(74, 148)));
  leiaute_texto::Endereco(d, T(149, 151) + " " + T(152, 201), 'T');
  d.SetValue("bdNUMEROT", Variant(T(202, 211)));
  d.SetValue("bdCOMPLT", Variant(T(212, 241)));
  d.SetValue("bdBAIRROT", Variant(T(242, 271)));
  d.SetValue("bdNOMCIDT", Variant(T(272, 321)));
  d.SetValue("bdUFT", Variant(T(322, 323)));
  if (!leiaute_texto::CEP(T(324, 331)).empty()) d.SetValue("bdCEPT", Variant(leiaute_texto::CEP(T(324, 331))));
  d.SetValue("bdEMAILT", Variant(T(332, 406)));
  const std::string wStatus = UpperCase(T(408, 408));
  d.SetValue("bdTIPONF", Variant(wStatus));
  const std::string wCanc = T(409, 416);
  if (!wCanc.empty()) d.SetValue("bdDATACANC", Variant(leiaute_texto::DataAAAAMMDD("data de cancelamento", wCanc)));
  d.SetValue("bdCODSITNF", Variant(wStatus == "C" || wStatus == "S" || !wCanc.empty() ? 2 : 0));
  d.SetValue("bdVLRSERV", V(437, 451));
  const Currency wDeducoes = leiaute_texto::ValorCentesimos("452 a 466", GetCampoTXT(l, 452, 466));
  d.SetValue("bdISENTASOUTRAS", Variant(wDeducoes.Raw() > 0 ? wDeducoes : Currency()));
  d.SetValue("bdCODATIV", Variant(T(467, 471)));
  d.SetValue("bdALIQISS", V(476, 479));
  const Currency wISS = leiaute_texto::ValorCentesimos("480 a 494", GetCampoTXT(l, 480, 494));
  d.SetValue("bdVLRISS", Variant(wISS));
  d.SetValue("bdVLRRETISS", Variant(UpperCase(T(495, 495)) == "S" ? wISS : Currency()));
  const std::string wIndP = T(496, 496);
  d.SetValue("bdTIPOCGCP", Variant(leiaute_texto::Inteiro(wIndP)));
  if (wIndP != "3") {
    d.SetValue("bdCGCP", Variant(leiaute_texto::DocumentoIndicador(wIndP, GetCampoTXT(l, 497, 510))));
    d.SetValue("bdIMP", Variant(T(511, 518)));
    d.SetValue("bdRAZAOSOCIALP", Variant(T(519, 593)));
    leiaute_texto::Endereco(d, T(594, 596) + " " + T(597, 646), 'P');
    d.SetValue("bdNUMEROP", Variant(T(647, 656)));
    d.SetValue("bdCOMPLP", Variant(T(657, 686)));
    d.SetValue("bdBAIRROP", Variant(T(687, 716)));
    d.SetValue("bdNOMCIDP", Variant(T(717, 766)));
    d.SetValue("bdUFP", Variant(T(767, 768)));
    const std::string wCEPP = T(769, 776);
    d.SetValue("bdCEPP", Variant(wCEPP.size() > 5 ? wCEPP.substr(0, 5) + "-" + wCEPP.substr(5) : wCEPP));
    d.SetValue("bdEMAILP", Variant(T(777, 851)));
  }
  d.SetValue("bdIEP", Variant(std::string()));
  d.SetValue("bdIET", Variant(std::string()));
  for (const char* c : {"bdBASEISS", "bdISSISENTAS", "bdOUTRASISS", "bdACREDEDUCOES", "bdBASEIR", "bdALIQIR", "bdVLRIR"})
    d.SetValue(c, Variant(Currency()));
  d.SetValue("BDCODTIPO", Variant(122));
  if (wIndP == "3") ContraparteDaTela('P');
  Grava();
}

void TImportacaoNFeSaoPauloMGR::LinhaTabulada(const std::vector<std::string>& c, const std::string& prData) {
  TClientDataSet& d = *FCdsFieldsImp;
  auto F = [&c](size_t i) { return Campo(c, i); };
  auto V = [&c](size_t i) { return Variant(leiaute_texto::ValorTexto(std::to_string(i + 1), Campo(c, i))); };
  d.Append();
  d.SetValue("bdNRDOCINI", Variant(F(1)));
  d.SetValue("bdNRDOCFIM", Variant(F(1)));
  d.SetValue("bdDTEMISSAO", FDtEmissaoRPS == TDT_Emissao_RPS::RPS ? Variant(leiaute_texto::DataDMA("data do RPS", F(7).substr(0, 10)))
                                                                  : Variant(leiaute_texto::DataAAAAMMDD("data de emissão", prData)));
  d.SetValue("bdCHAVENFE", Variant(F(3)));
  d.SetValue("bdSERIE", Variant(F(5).substr(0, 5)));
  d.SetValue("bdIMP", Variant(F(8)));
  d.SetValue("bdCGCP", Variant(F(10)));
  const char* const wColunasP[] = {"bdRAZAOSOCIALP", "bdLOGP", "bdENDERECOP", "bdNUMEROP",
                                   "bdCOMPLP",       "bdBAIRROP", "bdNOMCIDP", "bdUFP"};
  for (size_t i = 0; i < 8; ++i) d.SetValue(wColunasP[i], Variant(F(11 + i)));
  if (!F(19).empty()) d.SetValue("bdCEPP", Variant(F(19)));
  d.SetValue("bdEMAILP", Variant(F(20)));
  const std::string wStatus = UpperCase(F(22));
  d.SetValue("bdTIPONF", Variant(wStatus));
  if (!F(23).empty()) d.SetValue("bdDATACANC", Variant(leiaute_texto::DataDMA("data de cancelamento", F(23).substr(0, 10))));
  const int wSit = wStatus == "C" || wStatus == "S" ? 2 : 0;
  d.SetValue("bdCODSITNF", Variant(wSit));
  d.SetValue("bdVLRSERV", V(26));
  d.SetValue("bdISENTASOUTRAS", V(27));
  d.SetValue("BDCODATIV", Variant(F(28)));
  d.SetValue("bdALIQISS", V(29));
  d.SetValue("bdVLRISS", V(30));
  d.SetValue("bdVLRRETISS", UpperCase(F(32)) == "S" ? V(49) : Variant(Currency()));
  d.SetValue("bdCGCT", Variant(F(34)));
  d.SetValue("bdIMT", Variant(F(35)));
  d.SetValue("bdIET", Variant(F(36)));
  const char* const wColunasT[] = {"bdRAZAOSOCIALT", "bdLOGT",    "bdENDERECOT", "bdNUMEROT", "bdCOMPLT",
                                   "bdBAIRROT",      "bdNOMCIDT", "bdUFT",       "bdCEPT",    "bdEMAILT"};
  for (size_t i = 0; i < 10; ++i) d.SetValue(wColunasT[i], Variant(F(37 + i)));
  d.SetValue("BDVLRRETPIS", V(55));
  d.SetValue("BDVLRRETCOFINS", V(56));
  d.SetValue("bdVLRINSS", V(57));
  d.SetValue("BDVLRRETIR", V(58));
  d.SetValue("bdVLRIRITEM", V(58));
  d.SetValue("BDVLRRETCSOCIAL", V(59));
  // The free text of a note that is not cancelled, up to 100 characters.
  if (wSit == 0) {
    std::string wObs;
    for (size_t i = 72; i < c.size(); ++i)
      if (!Trim(c[i]).empty()) wObs += Trim(c[i]) + " ";
    wObs = Trim(wObs);
    d.SetValue("BDOBSERVACAO", Variant(CortaTextoUtf8(wObs, 100)));
  }
  Grava();
}

}  // namespace escrita
