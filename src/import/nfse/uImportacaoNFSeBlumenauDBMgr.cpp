#include "import/nfse/uImportacaoNFSeBlumenauDBMgr.h"

#include "import/nfse/uLeiautesTextoNFSe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoNFSeBlumenauDBMgr_ {

// "yyyy-mm-dd..." or "dd/mm/yyyy" -> "yyyymmdd".
std::string DataXMLBlumenau(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.size() < 10) return t;
  if (t[2] != '/' && t[2] != '\\') return t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2);
  return t.substr(6, 4) + t.substr(3, 2) + t.substr(0, 2);
}

// The layout's positions count characters, in a file of either encoding.
std::string Posicoes(const std::string& prLinha, int prIni, int prFim) {
  return leiaute_texto::CampoPosicional(prLinha, prIni, prFim);
}

}  // namespace uImportacaoNFSeBlumenauDBMgr_

using namespace uImportacaoNFSeBlumenauDBMgr_;

bool TImportacaoNFSeBlumenauDBMgr::Inicializa() {
  TImportacaoNFSeMGR::Inicializa();
  FComboCondPgto = nullptr;
  FDtEmissaoCompetencia = nullptr;
  FNumNFTSDoc = nullptr;
  FCadPartExtNFSeSP = false;
  FDataEmissao = tdeNFSe;
  FArqXML = false;
  return true;
}

void TImportacaoNFSeBlumenauDBMgr::CriaDAONodosISS() {
  TImportacaoNFSeMGR::CriaDAONodosISS();
  FCODIBGEEmp = 0;
  if (FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty()) {
    FDAOEmpresaSQL->First();
    FCODIBGEEmp = FDAOEmpresaSQL->CampoInteiro("BDCODIBGE");
  }
}

std::string TImportacaoNFSeBlumenauDBMgr::GetValorStrXML(const std::string& prLinha, const std::vector<std::string>& prCaminho,
                                                         bool prCaptura) {
  if (prCaminho.empty() || prLinha.find(prCaminho.front()) == std::string::npos) return {};
  std::string w = prCaptura ? StringReplace(prLinha, "<\\", "</", {rfReplaceAll}) : prLinha;
  for (const std::string& n : prCaminho) {
    const std::string a = "<" + n + ">", f = "</" + n + ">";
    const size_t i = w.find(a);
    if (w.find(n) == std::string::npos || i == std::string::npos) return {};
    const size_t j = w.find(f, i + a.size());
    if (j == std::string::npos) return {};
    w = w.substr(i + a.size(), j - i - a.size());
  }
  return w;
}

std::string TImportacaoNFSeBlumenauDBMgr::GetConfigAtividade(const std::string& prCodigo) {
  const std::string t = Trim(prCodigo);
  if (t.empty() || !ApenasDigitos(t)) return prCodigo;
  std::string n = std::to_string(std::stoll(t));
  if (n.size() < 3) n = std::string(3 - n.size(), '0') + n;
  std::string a = n.substr(0, n.size() - 2);
  if (a.size() < 2) a = "0" + a;
  return a + "." + n.substr(n.size() - 2);
}

int TImportacaoNFSeBlumenauDBMgr::ItemDtEmissao() const {
  // Without the date choice on the screen, the first item.
  return FDtEmissaoCompetencia && FDtEmissaoCompetencia->ItemIndex() == 1 ? 1 : 0;
}

void TImportacaoNFSeBlumenauDBMgr::ValidaArquivo(const std::string& prArquivo) {
  FFormatoImp = 1;
  CreateSLArquivo(prArquivo);
  FArqXML = false;
  const std::string wLinha0 = FSLArquivo.Count() > 0 ? Trim(FSLArquivo[0]) : std::string();
  const std::string wLinha1 = FSLArquivo.Count() > 1 ? FSLArquivo[1] : std::string();
  // A separated file has no reader in this layout: refused, not accepted with nothing read.
  if (wLinha0.find(';') != std::string::npos) {
    leiaute_texto::AvisoArquivo(FTipoImportacaoAutomatica == tiaNenhuma, *GetInconsistenciasKVT(),
                                "Este arquivo está fora do formato!");
    FRegistroOK = false;
    return;
  }
  std::string wP, wT;
  if (!Trim(wLinha1).empty()) {
    wP = leiaute_texto::DocumentoIndicador(Posicoes(wLinha1, 83, 83), Posicoes(wLinha1, 84, 97));
    wT = leiaute_texto::DocumentoIndicador(Posicoes(wLinha1, 705, 705), Posicoes(wLinha1, 706, 719));
  } else {
    FArqXML = true;
    const bool c = FTipoImportacaoAutomatica == tiaPulvo;
    wP = GetValorStrXML(wLinha0, {"CPFCNPJPrestador", "CNPJ"}, c);
    if (Trim(wP).empty()) wP = GetValorStrXML(wLinha0, {"CPFCNPJPrestador", "CPF"}, c);
    wT = GetValorStrXML(wLinha0, {"CPFCNPJTomador", "CNPJ"}, c);
    if (Trim(wT).empty()) wT = GetValorStrXML(wLinha0, {"CPFCNPJTomador", "CPF"}, c);
  }
  const TTipoNota wLado = LadoDaEmpresaNFSe(CNPJEmpresa(true), "", wP, wT);
  FCNPJEmp = wLado == tnEmitida ? Trim(wP) : wLado == tnRecebida ? Trim(wT) : std::string();
  TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
  if (FRegistroOK && !FArqXML && wLinha0.substr(0, 1) != "1") {
    leiaute_texto::AvisoArquivo(FTipoImportacaoAutomatica == tiaNenhuma, *GetInconsistenciasKVT(),
                                "Este arquivo está fora do formato!");
    FRegistroOK = false;
  }
}

void TImportacaoNFSeBlumenauDBMgr::GetDadosTXT() {
  TImportacaoNFSeMGR::GetDadosTXT();
  const int n = FSLArquivo.Count();
  const int wInicio = FArqXML ? 0 : 1;
  const bool wCaptura = FTipoImportacaoAutomatica == tiaPulvo;
  // A text file is read from its first line to its last but one (the trailer); the XML's only line once.
  for (int i = wInicio; i < n; ++i) {
    if (FStatusProgresso && n > 0) FStatusProgresso->setSecondaryStatusProgress(i * 100 / n);
    const std::string l = FSLArquivo[i - wInicio];
    if (!FArqXML && StrToIntDef(Trim(Posicoes(l, 1, 1)), -1) != 2) continue;
    std::string D;
    if (FArqXML) {
      const int wItem = ItemDtEmissao();
      std::string wTag = wItem == 1 ? "DataEmissaoRPS" : "DataEmissaoNFe";
      if (wCaptura) {
        const std::string t = UpperCase(Trim(FTagData));
        if (t == "COMPETENCIA")
          wTag = "DataEmissaoRPS";
        else if (t.empty())
          wTag = "DataFatoGeradorNFe";
      }
      D = Trim(GetValorStrXML(l, {wTag}, wCaptura));
      if (D.empty()) D = Trim(GetValorStrXML(l, {wItem == 1 ? "DataEmissaoNFe" : "DataEmissaoRPS"}, wCaptura));
      D = DataXMLBlumenau(D);
    } else {
      D = FDataEmissao == tdeRPS ? Posicoes(l, 60, 67) : Posicoes(l, 17, 24);
    }
    if (FDataVazia && D == "00000000") D = Posicoes(l, 17, 24);
    VerificaDataValida(D);
    if (!FRegistroOK) continue;
    // A field that does not read refuses that note alone, with its field: nothing of it is staged.
    try {
      if (FArqXML)
        PreencheCDSArqXML(l, D);
      else
        PreencheCDSTexto(l, D);
    } catch (const ECampoArquivo& e) {
      FCdsFieldsImp->Cancel();
      AddNotaRecusada(e.what(), FArqXML ? Trim(GetValorStrXML(l, {"ChaveNFe", "NumeroNFe"}, wCaptura))
                                        : Trim(Posicoes(l, 2, 16)));
      continue;
    }
    FCdsFieldsImp->Post();
    SetRegistroDAO();
    FFirstLanc = false;
  }
}

void TImportacaoNFSeBlumenauDBMgr::PreencheCDSArqXML(const std::string& l, const std::string& prData) {
  TClientDataSet& d = *FCdsFieldsImp;
  const bool wCaptura = FTipoImportacaoAutomatica == tiaPulvo;
  auto S = [&](std::vector<std::string> p) { return Trim(GetValorStrXML(l, p, wCaptura)); };
  // The amounts as the layout's parser reads them: "1.234,56" and "1234.56" alike; blank 0; anything
  // else, or a negative amount, refuses the note with the element named.
  auto V = [&](std::vector<std::string> p) { return LeValorCampo(p.back(), S(p), cNumeroQualquerMilhar); };
  d.Append();
  d.SetValue("bdDTEMISSAO", Variant(leiaute_texto::DataAAAAMMDD("data de emissão", prData)));
  if (FCODIBGEEmp == 3550308) d.SetValue("bdSERIE", Variant(S({"SerieRPS"}).substr(0, 5)));
  std::string wNumero = S({"ChaveNFe", FNumNFTSDoc && FNumNFTSDoc->ItemIndex() != 0 ? "NumeroNFe" : "NumeroRPS"});
  if (wNumero.empty()) wNumero = S({"ChaveNFe", "NumeroNFe"});
  d.SetValue("bdNRDOCINI", Variant(wNumero));
  d.SetValue("bdNRDOCFIM", Variant(wNumero));
  d.SetValue("bdCHAVENFE", Variant(S({"CodigoVerificacao"})));
  d.SetValue("bdIMP", Variant(S({"ChaveNFe", "InscricaoPrestador"})));
  auto Documento = [&](const std::string& prGrupo, const char* prTipo, const char* prCGC) {
    int t = 3;
    std::string v;
    if (!(v = S({prGrupo, "CNPJ"})).empty())
      t = 2;
    else if (!(v = S({prGrupo, "CPF"})).empty())
      t = 1;
    d.SetValue(prTipo, Variant(t));
    if (t != 3) d.SetValue(prCGC, Variant(v));
    return t;
  };
  Documento("CPFCNPJPrestador", "bdTIPOCGCP", "bdCGCP");
  d.SetValue("bdRAZAOSOCIALP", Variant(S({"RazaoSocialPrestador"})));
  auto Endereco = [&](const std::string& prGrupo, char prLado) {
    const std::string x(1, prLado);
    d.SetValue("bdLOG" + x, Variant(S({prGrupo, "TipoLogradouro"})));
    d.SetValue("bdENDERECO" + x, Variant(S({prGrupo, "Logradouro"})));
    d.SetValue("bdNUMERO" + x, Variant(S({prGrupo, "NumeroEndereco"})));
    d.SetValue("bdBAIRRO" + x, Variant(S({prGrupo, "Bairro"})));
    const std::string c = S({prGrupo, "Cidade"});
    if (!c.empty() && ApenasDigitos(c))
      d.SetValue("bdCODCID" + x, Variant(StrToIntDef(c.substr(0, 9), 0)));
    else
      d.SetValue("bdNOMCID" + x, Variant(c));
    d.SetValue("bdUF" + x, Variant(S({prGrupo, "UF"})));
    d.SetValue("bdCEP" + x, Variant(S({prGrupo, "CEP"})));
  };
  Endereco("EnderecoPrestador", 'P');
  d.SetValue("bdEMAILP", Variant(S({"EmailPrestador"})));
  Currency wAliq = V({"AliquotaServicos"});
  // Files of the capture service write the rate as a fraction.
  if (wCaptura) wAliq = wAliq * Currency(100);
  d.SetValue("bdALIQISS", Variant(wAliq));
  d.SetValue("bdVLRSERV", Variant(V({"ValorServicos"})));
  const bool wCancelada = UpperCase(S({"StatusNFe"})) == "C";
  d.SetValue("bdCODSITNF", Variant(wCancelada ? 2 : 0));
  if (wCancelada) {
    const std::string c = S({"DataCancelamento"});
    if (c.size() >= 10) d.SetValue("bdDATACANC", Variant(leiaute_texto::DataCampo("DataCancelamento", c, fdAnoMesDia)));
  }
  d.SetValue("bdVLRINSS", Variant(V({"ValorINSS"})));
  Currency wIR = V({"ValorIRRF"});
  if (wIR.IsZero() && wCaptura) wIR = V({"ValorIR"});
  d.SetValue("BDVLRRETIR", Variant(wIR));
  d.SetValue("bdVLRIR", Variant(wIR));
  if (wCaptura) {
    d.SetValue("bdVLRISS", Variant(V({"ValorISS"})));
    if (UpperCase(S({"ISSRetido"})) == "TRUE") d.SetValue("bdVLRRETISS", Variant(V({"ValorISS"})));
  }
  d.SetValue("BDVLRRETPIS", Variant(V({"ValorPIS"})));
  d.SetValue("BDVLRRETCOFINS", Variant(V({"ValorCOFINS"})));
  d.SetValue("BDVLRRETCSOCIAL", Variant(V({"ValorCSLL"})));
  d.SetValue("bdISSISENTAS", Variant(Currency()));
  d.SetValue("bdOUTRASISS", Variant(Currency()));
  std::string wAtv = S({"CodigoServico"});
  if (FCODIBGEEmp == 3550308)
    wAtv = wAtv.size() < 5 ? std::string(5 - wAtv.size(), '0') + wAtv : wAtv;
  else if (wAtv.size() > 2)
    wAtv = wAtv.substr(0, wAtv.size() - 2) + "." + wAtv.substr(wAtv.size() - 2);
  d.SetValue("bdCODATIV", Variant(wAtv));
  const std::string wIE = S({"InscricaoEstadualTomador"});
  d.SetValue("bdIET", Variant(wIE.empty() ? std::string("ISENTO") : wIE));
  int wTipoT = Documento("CPFCNPJTomador", "bdTIPOCGCT", "bdCGCT");
  const std::string wNome = S({"RazaoSocialTomador"});
  if (wCaptura && wTipoT == 3 && !wNome.empty() && FCadPartExtNFSeSP) {
    wTipoT = 2;
    d.SetValue("bdTIPOCGCT", Variant(2));
  }
  if (wTipoT != 3) {
    d.SetValue("bdRAZAOSOCIALT", Variant(wNome));
    Endereco("EnderecoTomador", 'T');
    if (wCaptura && FCadPartExtNFSeSP && S({"EnderecoTomador", "UF"}).empty()) d.SetValue("bdUFT", Variant(std::string("EX")));
    d.SetValue("bdEMAILT", Variant(S({"EmailTomador"})));
  } else {
    ContraparteDaTela('T');
  }
}

void TImportacaoNFSeBlumenauDBMgr::PreencheCDSTexto(const std::string& l, const std::string& prData) {
  TClientDataSet& d = *FCdsFieldsImp;
  auto T = [&l](int a, int b) { return Trim(Posicoes(l, a, b)); };
  auto V = [&l](int a, int b) {
    return leiaute_texto::ValorCentesimos(std::to_string(a) + " a " + std::to_string(b), Posicoes(l, a, b));
  };
  d.Append();
  d.SetValue("bdDTEMISSAO", Variant(leiaute_texto::DataAAAAMMDD("data de emissão", prData)));
  d.SetValue("bdSERIE", Variant(T(40, 44)));
  const std::string wNumero = std::to_string(leiaute_texto::NumeroNota(T(2, 16)));
  d.SetValue("bdNRDOCINI", Variant(wNumero));
  d.SetValue("bdNRDOCFIM", Variant(wNumero));
  d.SetValue("bdCHAVENFE", Variant(T(31, 38)));
  if (!T(600, 607).empty()) d.SetValue("bdDATACANC", Variant(leiaute_texto::DataAAAAMMDD("data de cancelamento", T(600, 607))));
  d.SetValue("bdIEP", Variant(std::string()));
  d.SetValue("bdIMP", Variant(T(68, 82)));
  d.SetValue("bdTIPOCGCP", Variant(leiaute_texto::Inteiro(T(83, 83))));
  d.SetValue("bdCGCP", Variant(leiaute_texto::DocumentoIndicador(T(83, 83), Posicoes(l, 84, 97))));
  d.SetValue("bdRAZAOSOCIALP", Variant(T(98, 212)));
  leiaute_texto::Endereco(d, T(213, 215) + " " + T(216, 315), 'P');
  d.SetValue("bdNUMEROP", Variant(T(316, 325)));
  d.SetValue("bdCOMPLP", Variant(T(326, 385)));
  d.SetValue("bdBAIRROP", Variant(T(386, 457)));
  d.SetValue("bdNOMCIDP", Variant(T(458, 507)));
  d.SetValue("bdUFP", Variant(T(508, 509)));
  if (!leiaute_texto::CEP(T(510, 517)).empty()) d.SetValue("bdCEPP", Variant(leiaute_texto::CEP(T(510, 517))));
  d.SetValue("bdEMAILP", Variant(T(518, 597)));
  const std::string wStatus = T(599, 599);
  d.SetValue("bdTIPONF", Variant(wStatus));
  d.SetValue("bdCODSITNF", Variant(wStatus == "C" ? 2 : 0));
  d.SetValue("bdALIQISS", Variant(V(669, 673)));
  const Currency wServ = V(631, 645), wDed = V(646, 660);
  Currency wBase = wServ;
  d.SetValue("bdVLRSERV", Variant(wServ));
  d.SetValue("bdACREDEDUCOES", Variant(wDed));
  if (wDed.Raw() > 0) wBase -= wDed;
  d.SetValue("bdISENTASOUTRAS", Variant(wDed.Raw() > 0 ? wDed : Currency()));
  const Currency wISS = V(674, 688);
  d.SetValue("bdVLRISS", Variant(wISS));
  d.SetValue("bdVLRRETISS", Variant(T(704, 704) == "1" ? wISS : Currency()));
  d.SetValue("bdVLRINSS", Variant(V(1280, 1294)));
  d.SetValue("bdVLRIR", Variant(V(1295, 1309)));
  d.SetValue("BDVLRRETIR", Variant(V(1295, 1309)));
  d.SetValue("bdCODATIV", Variant(GetConfigAtividade(T(661, 668))));
  d.SetValue("bdIMT", Variant(T(720, 734)));
  const std::string wIE = T(735, 749);
  d.SetValue("bdIET", Variant(wIE.find_first_not_of('0') == std::string::npos ? std::string("ISENTO") : wIE));
  const std::string wIndT = T(705, 705);
  d.SetValue("bdTIPOCGCT", Variant(leiaute_texto::Inteiro(wIndT)));
  if (wIndT != "3") {
    d.SetValue("bdCGCT", Variant(leiaute_texto::DocumentoIndicador(wIndT, Posicoes(l, 706, 719))));
    d.SetValue("bdRAZAOSOCIALT", Variant(T(750, 864)));
    leiaute_texto::Endereco(d, T(865, 867) + " " + T(868, 967), 'T');
    d.SetValue("bdNUMEROT", Variant(T(968, 977)));
    d.SetValue("bdCOMPLT", Variant(T(978, 1037)));
    d.SetValue("bdBAIRROT", Variant(T(1038, 1109)));
    d.SetValue("bdNOMCIDT", Variant(T(1110, 1159)));
    d.SetValue("bdUFT", Variant(T(1160, 1161)));
    if (!leiaute_texto::CEP(T(1162, 1169)).empty()) d.SetValue("bdCEPT", Variant(leiaute_texto::CEP(T(1162, 1169))));
    d.SetValue("bdEMAILT", Variant(T(1170, 1249)));
  } else {
    ContraparteDaTela('T');
  }
  d.SetValue("BDVLRRETPIS", Variant(V(1310, 1324)));
  d.SetValue("BDVLRRETCOFINS", Variant(V(1250, 1264)));
  d.SetValue("BDVLRRETCSOCIAL", Variant(V(1265, 1279)));
  // A company of the Simples Nacional without ISS on the note has no ISS base.
  if (wISS.IsZero() && TSimplesNacional_Util::IsOptanteSimplesNacional(FDAOEmpresaSQL)) wBase = Currency();
  d.SetValue("bdBASEISS", Variant(wBase));
  d.SetValue("bdISSISENTAS", Variant(Currency()));
  d.SetValue("bdOUTRASISS", Variant(Currency()));
  d.SetValue("BDCODTIPO", Variant(122));
  if (FComboCondPgto) d.SetValue("BDCONDPAG", Variant(FComboCondPgto->ItemIndex()));
}

}  // namespace escrita
