#include "import/nfse/uImportacaoNFSeSimplISSDBMgr.h"
#include "import/nfse/uMensagensNFSe.h"

#include "import/nfse/XMLImportISS.h"
#include "import/nfse/parsers/uObjNFSeImport_Simpliss.h"
#include "import/nfse/uLeiautesTextoNFSe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoNFSeSimplISSDBMgr_ {

std::string SemSinaisSimplISS(const std::string& s) { return TString_KVT::GetTiraTodosSinais(Trim(s)); }

// A date of the note (the text layout and the XML write it year first, "2024-03-05"), by the one
// field reading: a text not a date, or a blank issue date, refuses the note naming the field; a blank
// cancellation date is none.
TDateTime DataNotaSimplISS(const char* prCampo, const std::string& prTexto, bool prOpcional = false) {
  return leiaute_texto::DataCampo(prCampo, prTexto, fdQualquer, prOpcional);
}

// A whole number of the field (empty: 0); a text that is none refuses the note with the field named.
int InteiroSimplISS(const std::string& prCampo, const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.empty()) return 0;
  int v = 0;
  if (!TryStrToInt(t, v)) throw ECampoArquivo(prCampo, t, "Valor não numérico no campo " + prCampo + ": " + t);
  return v;
}

}  // namespace uImportacaoNFSeSimplISSDBMgr_

using namespace uImportacaoNFSeSimplISSDBMgr_;

void TImportacaoNFSeSimplISSDBMgr::ValidaArquivo(const std::string& prArquivo) {
  // Each file alone decides its layout.
  FLayoutNovo = false;
  CreateSLArquivo(prArquivo);
  FCNPJEmp.clear();
  const std::string wPrimeira = FSLArquivo.Count() > 0 ? Trim(FSLArquivo[0]) : std::string();
  if (wPrimeira.find("<?xml") == std::string::npos) {
    FFormatoImp = 1;
    if (FSLArquivo.Count() > 1) {
      const auto c = SplitCamposLinha(FSLArquivo[1], '|');
      if (c.size() > 2 && c.size() > 3) FCNPJEmp = SemSinaisSimplISS(c[3]);
    }
  } else {
    // The notes are checked one by one.
    FFormatoImp = 0;
    FCNPJEmp = CNPJEmpresa(true);
  }
  TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
}

void TImportacaoNFSeSimplISSDBMgr::GetDadosTXT() {
  TImportacaoNFSeMGR::GetDadosTXT();
  const int n = FSLArquivo.Count();
  for (int i = 0; i < n; ++i) {
    if (FStatusProgresso && n > 0) FStatusProgresso->setSecondaryStatusProgress(i * 100 / n);
    const auto c = SplitCamposLinha(FSLArquivo[i], '|');
    if (c.empty() || c[0] != "1") continue;
    // A field that does not read refuses that note alone, with its field: nothing of it is staged.
    LeNotaRecusando(Trim(c.size() > 1 ? c[1] : std::string()), [&] { SetCorpoDoArquivo(c); });
  }
}

void TImportacaoNFSeSimplISSDBMgr::SetCorpoDoArquivo(const std::vector<std::string>& c) {
  auto F = [&c](size_t i) { return i >= 1 && i <= c.size() ? c[i - 1] : std::string(); };
  auto V = [&](size_t i) { return LeValorCampo("campo " + std::to_string(i), F(i), cNumeroSimpliss); };
  TClientDataSet& d = *FCdsFieldsImp;
  const TDateTime wData = DataNotaSimplISS("data de emissão", F(16));
  VerificaDataValida(wData.Value > 0 ? FormatDateTime("yyyymmdd", wData) : std::string());
  if (!FRegistroOK) {
    AddRecusa(MsgNotaForaDoFiltroNFSe(Trim(F(2)), FormatDateTime("dd/mm/yyyy", wData)));
    return;
  }
  d.Append();
  const std::string wNumero = std::to_string(leiaute_texto::NumeroNota(F(2)));
  d.SetValue("bdNRDOCINI", Variant(wNumero));
  d.SetValue("bdNRDOCFIM", Variant(wNumero));
  d.SetValue("bdSERIE", Variant(CortaTextoUtf8(Trim(F(3)), 5)));
  const std::string wP = SemSinaisSimplISS(F(4)), wT = SemSinaisSimplISS(F(55));
  d.SetValue("bdCGCP", Variant(wP));
  d.SetValue("bdTIPOCGCP", Variant(TipoDocumentoRegraA(wP)));
  d.SetValue("bdIMP", Variant(F(5)));
  d.SetValue("bdIEP", Variant(F(6)));
  d.SetValue("bdCHAVENFE", Variant(F(7)));
  const bool wCancelada = Trim(F(11)) == "2";
  d.SetValue("bdCODSITNF", Variant(wCancelada ? 2 : 0));
  if (wCancelada) d.SetValue("bdDATACANC", Variant(DataNotaSimplISS("data de cancelamento", F(12), true)));
  d.SetValue("bdDTEMISSAO", Variant(wData));
  d.SetValue("bdCODATIV", Variant(F(20)));
  d.SetValue("bdDESCATIV", Variant(F(21)));
  d.SetValue("bdCODIBGECIDNOTA", Variant(!Trim(F(71)).empty() ? Trim(F(71)) : std::to_string(InteiroSimplISS("município da prestação", F(22)))));
  Currency wServ = V(23);
  const Currency wDesc = V(37);
  d.SetValue("bdACREDEDUCOES", Variant(V(24)));
  d.SetValue("BDVLRRETPIS", Variant(V(25)));
  d.SetValue("BDVLRRETCOFINS", Variant(V(26)));
  d.SetValue("bdVLRINSS", Variant(V(27)));
  d.SetValue("bdVLRIR", Variant(V(28)));
  d.SetValue("BDVLRRETCSOCIAL", Variant(V(29)));
  d.SetValue("bdVLRISS", Variant(V(31)));
  d.SetValue("bdVLRRETISS", Variant(Trim(F(30)) == "1" ? V(32) : Currency()));
  d.SetValue("bdBASEISS", Variant(V(34)));
  d.SetValue("bdALIQISS", Variant(LeAliquotaCampo("campo 35", F(35), cNumeroSimpliss, faPercentual)));
  d.SetValue("BDDESCONTO", Variant(wDesc));
  d.SetValue("bdVLRSERV", Variant(wServ));
  d.SetValue("bdALIQIR", Variant(LeAliquotaCampo("campo 42", F(42), cNumeroSimpliss, faPercentual)));
  d.SetValue("bdRAZAOSOCIALP", Variant(F(44)));
  d.SetValue("bdENDERECOP", Variant(F(46)));
  d.SetValue("bdNUMEROP", Variant(F(47)));
  d.SetValue("bdCOMPLP", Variant(F(48)));
  d.SetValue("bdBAIRROP", Variant(F(49)));
  d.SetValue("bdCEPP", Variant(F(51)));
  d.SetValue("bdCODCIDP", Variant(InteiroSimplISS("município do prestador", F(52))));
  d.SetValue("bdFONEP", Variant(F(53)));
  d.SetValue("bdEMAILP", Variant(F(54)));
  d.SetValue("bdCGCT", Variant(wT));
  d.SetValue("bdTIPOCGCT", Variant(TipoDocumentoRegraA(wT)));
  d.SetValue("bdIMT", Variant(F(56)));
  d.SetValue("bdIET", Variant(F(57)));
  d.SetValue("bdRAZAOSOCIALT", Variant(F(58)));
  d.SetValue("bdENDERECOT", Variant(F(59)));
  d.SetValue("bdNUMEROT", Variant(F(60)));
  d.SetValue("bdCOMPLT", Variant(F(61)));
  d.SetValue("bdBAIRROT", Variant(F(62)));
  d.SetValue("bdUFT", Variant(F(63)));
  d.SetValue("bdCEPT", Variant(F(64)));
  d.SetValue("bdCODCIDT", Variant(InteiroSimplISS("município do tomador", F(65))));
  d.SetValue("bdFONET", Variant(F(66)));
  d.SetValue("bdEMAILT", Variant(F(67)));
  // The provider's state and city are the company's.
  if (FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty()) {
    FDAOEmpresaSQL->First();
    d.SetValue("bdUFP", Variant(Trim(FDAOEmpresaSQL->CampoTexto("BDSIGLAUF"))));
    if (FCidadeSql && FCidadeSql->SearchKey("BDCODCID", {Variant(FDAOEmpresaSQL->CampoInteiro("BDCODCID"))}))
      d.SetValue("bdNOMCIDP", Variant(FCidadeSql->CampoTexto("BDNOMCID")));
  }
  d.Post();
  SetRegistroDAO();
  FFirstLanc = false;
}

void TImportacaoNFSeSimplISSDBMgr::GetDadosXML() {
  FSLArquivo.Clear();
  SetXMLImportISS(new TXMLImportISS(this));
  // The document of the file being read (its content itself in capture-service runs).
  const std::string wEntrada = FListaArquivos && FArquivoAtual >= 0 &&
                                       FArquivoAtual < static_cast<int>(FListaArquivos->size())
                                   ? (*FListaArquivos)[static_cast<size_t>(FArquivoAtual)].FTexto
                                   : std::string();
  if (FTipoImportacaoAutomatica == tiaPulvo) {
    CarregaXMLDoc(wEntrada);
  } else {
    FXMLImportISS->Documento().SetIgnoreDecode(true);
    FXMLImportISS->CarregaArquivo(Trim(wEntrada));
  }
  TImportacaoNFSeMGR::GetDadosXML();
  std::vector<TXMLX_Node*> wNotas = FXMLImportISS->Documento().GetListNodes("NOTA");
  FLayoutNovo = false;
  if (wNotas.empty()) {
    wNotas = FXMLImportISS->Documento().GetListNodes("NotaFiscal");
    FLayoutNovo = !wNotas.empty();
  }
  const int n = static_cast<int>(wNotas.size());
  for (int i = 0; i < n; ++i) {
    if (FStatusProgresso) FStatusProgresso->setSecondaryStatusProgress(i * 100 / n);
    TXMLX_Node* wNota = wNotas[static_cast<size_t>(i)];
    const std::string wNumero = FLayoutNovo ? TextoFilhoXML(wNota->GetChildByName("NfeCabecario"), "numeroNota")
                                            : TextoFilhoXML(wNota, "NUMERO");
    LeNotaRecusando(Trim(wNumero), [&] {
      if (NotaValida(wNota)) SetNodes(wNota);
    });
  }
}

bool TImportacaoNFSeSimplISSDBMgr::NotaValida(TXMLX_Node* prNota) {
  TXMLImportISS& X = *FXMLImportISS;
  std::string wNumero, wP, wT;
  TDateTime wData;
  if (FLayoutNovo) {
    TXMLX_Node* c = prNota->GetChildByName("NfeCabecario");
    wNumero = Trim(X.GetStringXML("numeroNota", c));
    wP = SemSinaisSimplISS(X.GetStringXML("documento", prNota->GetChildByName("DadosPrestador")));
    wT = SemSinaisSimplISS(X.GetStringXML("documento", prNota->GetChildByName("DadosTomador")));
    wData = DataNotaSimplISS("dataEmissao", X.GetStringXML("dataEmissao", c));
  } else {
    wNumero = Trim(TextoFilhoXML(prNota, "NUMERO"));
    wP = SemSinaisSimplISS(TextoFilhoXML(prNota, "CNPJ"));
    if (wP.empty()) wP = SemSinaisSimplISS(TextoFilhoXML(prNota, "documento"));
    wT = SemSinaisSimplISS(TextoFilhoXML(prNota, "TOM_CPF_CNPJ"));
    wData = DataNotaSimplISS("DT_COMPETENCIA", TextoFilhoXML(prNota, "DT_COMPETENCIA"));
  }
  const std::string wEmp = CNPJEmpresa(true);
  if (LadoDaEmpresaNFSe(wEmp, "", wP, wT) == tnNaoPertence) {
    AddRecusa(MsgDocumentoNaoPertenceNFSe(wNumero));
    return false;
  }
  FCNPJEmp = wEmp;
  // Every note against the period, in both layouts.
  VerificaDataValida(wData.Value > 0 ? FormatDateTime("yyyymmdd", wData) : std::string());
  if (!FRegistroOK) {
    AddRecusa(MsgNotaForaDoFiltroNFSe(wNumero, FormatDateTime("dd/mm/yyyy", wData)));
    return false;
  }
  return true;
}

void TImportacaoNFSeSimplISSDBMgr::SetNodes(TXMLX_Node* prNota) {
  TXMLImportISS& X = *FXMLImportISS;
  TClientDataSet& d = *FCdsFieldsImp;
  d.Append();
  auto Empresa = [&](const char* prUF, const char* prCidade) {
    if (!FDAOEmpresaSQL || FDAOEmpresaSQL->IsEmpty()) return;
    FDAOEmpresaSQL->First();
    d.SetValue(prUF, Variant(Trim(FDAOEmpresaSQL->CampoTexto("BDSIGLAUF"))));
    if (FCidadeSql && FCidadeSql->SearchKey("BDCODCID", {Variant(FDAOEmpresaSQL->CampoInteiro("BDCODCID"))}))
      d.SetValue(prCidade, Variant(FCidadeSql->CampoTexto("BDNOMCID")));
  };
  if (!FLayoutNovo) {
    auto T = [&](const char* n) { return TextoFilhoXML(prNota, n); };
    auto V = [&](const char* n) { return LeValorCampo(n, T(n), cNumeroSimpliss); };
    const std::string wNumero = std::to_string(leiaute_texto::NumeroNota(T("NUMERO")));
    d.SetValue("bdNRDOCINI", Variant(wNumero));
    d.SetValue("bdNRDOCFIM", Variant(wNumero));
    d.SetValue("bdSERIE", Variant(CortaTextoUtf8(T("SERIE"), 5)));
    std::string wP = SemSinaisSimplISS(T("CNPJ"));
    if (wP.empty()) wP = SemSinaisSimplISS(T("documento"));
    d.SetValue("bdCGCP", Variant(wP));
    d.SetValue("bdTIPOCGCP", Variant(TipoDocumentoRegraA(wP)));
    d.SetValue("bdIMP", Variant(T("INSCRICAO_MUNICIPAL")));
    d.SetValue("bdIEP", Variant(T("PRE_INSCRICAO_ESTADUAL")));
    d.SetValue("bdCHAVENFE", Variant(T("CD_VERIFICACAO")));
    if (!T("CD_NATUREZA_OPERACAO").empty()) d.SetValue("bdCODNATOPSER", Variant(InteiroSimplISS("CD_NATUREZA_OPERACAO", T("CD_NATUREZA_OPERACAO"))));
    const TDateTime wData = DataNotaSimplISS("DT_COMPETENCIA", T("DT_COMPETENCIA"));
    d.SetValue("bdDTEMISSAO", Variant(wData));
    const bool wCancelada = Trim(T("CD_STATUS")) == "2";
    d.SetValue("bdCODSITNF", Variant(wCancelada ? 2 : 0));
    if (wCancelada) {
      const TDateTime c = DataNotaSimplISS("DT_CANCELAMENTO", T("DT_CANCELAMENTO"), true);
      d.SetValue("bdDATACANC", Variant(c.Value > 0 ? c : wData));
    }
    std::string a = T("ES_ITEM_LISTA_SERVICO");
    if (a.size() < 5) a = std::string(5 - a.size(), '0') + a;
    d.SetValue("bdCODATIV", Variant(a));
    d.SetValue("bdDESCATIV", Variant(T("DISCRIMINACAO")));
    Currency wServ = V("VL_SERVICO");
    const Currency wDesc = V("VL_DESCONTO_INCONDICIONADO");
    if (wDesc.Raw() > 0) wServ = wServ - wDesc;
    d.SetValue("bdVLRSERV", Variant(wServ));
    d.SetValue("BDDESCONTO", Variant(wDesc));
    d.SetValue("BDVLRRETPIS", Variant(V("VL_PIS")));
    d.SetValue("BDVLRRETCOFINS", Variant(V("VL_COFINS")));
    d.SetValue("bdVLRINSS", Variant(V("VL_INSS")));
    d.SetValue("bdVLRIR", Variant(V("VL_IR")));
    d.SetValue("BDVLRRETCSOCIAL", Variant(V("VL_CSLL")));
    d.SetValue("bdVLRISS", Variant(V("VL_ISS")));
    if (Trim(T("SN_ISS_RETIDO")) == "1") d.SetValue("bdVLRRETISS", Variant(V("VL_ISS_RETIDO")));
    d.SetValue("bdOUTRASISS", Variant(V("VL_OUTRAS_RETENCOES")));
    d.SetValue("bdBASEISS", Variant(V("VL_BASE_CALCULO")));
    d.SetValue("bdALIQISS", Variant(LeAliquotaCampo("VL_ALIQUOTA", T("VL_ALIQUOTA"), cNumeroSimpliss, faPercentual)));
    d.SetValue("bdALIQIR", Variant(LeAliquotaCampo("AL_IR", T("AL_IR"), cNumeroSimpliss, faPercentual)));
    d.SetValue("bdRAZAOSOCIALP", Variant(T("PRE_RAZAO_SOCIAL")));
    d.SetValue("bdENDERECOP", Variant(T("PRE_ENDERECO")));
    d.SetValue("bdNUMEROP", Variant(T("PRE_ENDERECO_NUMERO")));
    d.SetValue("bdCOMPLP", Variant(T("PRE_ENDERECO_COMPLEMENTO")));
    d.SetValue("bdBAIRROP", Variant(T("PRE_ENDERECO_BAIRRO")));
    d.SetValue("bdCEPP", Variant(T("PRE_ENDERECO_CEP")));
    d.SetValue("bdCODCIDP", Variant(InteiroSimplISS("PRE_ENDERECO_ES_MUNICIPIO", T("PRE_ENDERECO_ES_MUNICIPIO"))));
    d.SetValue("bdFONEP", Variant(T("PRE_TELEFONE")));
    d.SetValue("bdEMAILP", Variant(T("PRE_EMAIL")));
    const std::string wT = SemSinaisSimplISS(T("TOM_CPF_CNPJ"));
    d.SetValue("bdCGCT", Variant(wT));
    d.SetValue("bdTIPOCGCT", Variant(TipoDocumentoRegraA(wT)));
    d.SetValue("bdIMT", Variant(T("TOM_INSCRICAO_MUNICIPAL")));
    d.SetValue("bdIET", Variant(T("TOM_INSCRICAO_ESTADUAL")));
    d.SetValue("bdRAZAOSOCIALT", Variant(T("TOM_RAZAO_SOCIAL")));
    d.SetValue("bdENDERECOT", Variant(T("TOM_ENDERECO")));
    d.SetValue("bdNUMEROT", Variant(T("TOM_ENDERECO_NUMERO")));
    d.SetValue("bdCOMPLT", Variant(T("TOM_ENDERECO_COMPLEMENTO")));
    d.SetValue("bdBAIRROT", Variant(T("TOM_ENDERECO_BAIRRO")));
    d.SetValue("bdCEPT", Variant(T("TOM_ENDERECO_CEP")));
    d.SetValue("bdCODCIDT", Variant(InteiroSimplISS("TOM_ENDERECO_ES_MUNICIPIO", T("TOM_ENDERECO_ES_MUNICIPIO"))));
    d.SetValue("bdFONET", Variant(T("TOM_TELEFONE")));
    d.SetValue("bdEMAILT", Variant(T("TOM_EMAIL")));
    d.SetValue("bdCODIBGECIDNOTA", Variant(std::to_string(InteiroSimplISS("ORGAO_GERADOR_ES_MUNICIPIO", T("ORGAO_GERADOR_ES_MUNICIPIO")))));
    Empresa("bdUFP", "bdNOMCIDP");
    Empresa("bdUFT", "bdNOMCIDT");
  } else {
    TXMLX_Node* c = prNota->GetChildByName("NfeCabecario");
    TXMLX_Node* p = prNota->GetChildByName("DadosPrestador");
    TXMLX_Node* t = prNota->GetChildByName("DadosTomador");
    TXMLX_Node* s = prNota->GetChildByName("DetalhesServico");
    TXMLX_Node* o = prNota->GetChildByName("Totais");
    auto S = [&X](const char* n, TXMLX_Node* e) { return Trim(X.GetStringXML(n, e)); };
    auto V = [&](const char* n, TXMLX_Node* e) { return LeValorCampo(n, S(n, e), cNumeroSimpliss); };
    const std::string wNumero = std::to_string(leiaute_texto::NumeroNota(S("numeroNota", c)));
    d.SetValue("bdNRDOCINI", Variant(wNumero));
    d.SetValue("bdNRDOCFIM", Variant(wNumero));
    d.SetValue("bdCHAVENFE", Variant(S("codigoAutenticacao", c)));
    const TDateTime wData = DataNotaSimplISS("dataEmissao", S("dataEmissao", c));
    d.SetValue("bdDTEMISSAO", Variant(wData));
    const bool wCancelada = InteiroSimplISS("notacancelada", S("notacancelada", c)) != 0;
    d.SetValue("bdCODSITNF", Variant(wCancelada ? 2 : 0));
    if (wCancelada) {
      const TDateTime x = DataNotaSimplISS("datacancelamento", S("datacancelamento", c), true);
      d.SetValue("bdDATACANC", Variant(x.Value > 0 ? x : wData));
    }
    auto Parte = [&](TXMLX_Node* e, char l, const char* prUF, const char* prCidade) {
      const std::string z(1, l);
      const std::string wDoc = SemSinaisSimplISS(S("documento", e));
      d.SetValue("bdCGC" + z, Variant(wDoc));
      d.SetValue("bdTIPOCGC" + z, Variant(TipoDocumentoRegraA(wDoc)));
      d.SetValue("bdIM" + z, Variant(S("im", e)));
      if (l == 'T') d.SetValue("bdIET", Variant(S("ie", e)));
      d.SetValue("bdRAZAOSOCIAL" + z, Variant(S("razaoSocial", e)));
      std::string wEnd = S("endereco", e);
      if (wEnd.empty()) wEnd = S("logradouro", e);
      d.SetValue("bdENDERECO" + z, Variant(wEnd));
      d.SetValue("bdNUMERO" + z, Variant(S("numero", e)));
      d.SetValue("bdCOMPL" + z, Variant(S("complemento", e)));
      d.SetValue("bdBAIRRO" + z, Variant(S("bairro", e)));
      d.SetValue("bdCEP" + z, Variant(S("cep", e)));
      d.SetValue("bdNOMCID" + z, Variant(S(prCidade, e)));
      d.SetValue("bdUF" + z, Variant(S(prUF, e)));
      d.SetValue("bdFONE" + z, Variant(S("tel", e)));
      d.SetValue("bdEMAIL" + z, Variant(S("email", e)));
    };
    Parte(p, 'P', "UF", "municipio");
    Parte(t, 'T', "uf", "cidade");
    std::string a = S("codigo", s);
    if (a.size() > 2 && a.find('.') == std::string::npos) a = a.substr(0, a.size() - 2) + "." + a.substr(a.size() - 2);
    d.SetValue("bdCODATIV", Variant(a));
    d.SetValue("bdDESCATIV", Variant(S("descricao", s)));
    Currency wServ = V("valorServico", s);
    const Currency wDesc = V("descontoIncondicional", s);
    if (wDesc.Raw() > 0) wServ = wServ - wDesc;
    d.SetValue("bdVLRSERV", Variant(wServ));
    d.SetValue("BDDESCONTO", Variant(wDesc));
    d.SetValue("BDVLRRETPIS", Variant(V("pispasep", s)));
    d.SetValue("BDVLRRETCOFINS", Variant(V("cofins", s)));
    d.SetValue("bdVLRINSS", Variant(V("inss", s)));
    d.SetValue("bdVLRIR", Variant(V("ir", s)));
    d.SetValue("BDVLRRETCSOCIAL", Variant(V("csll", s)));
    if (InteiroSimplISS("issRetido", S("issRetido", s)) == 1) d.SetValue("bdVLRRETISS", Variant(V("valorIss", o)));
    d.SetValue("bdOUTRASISS", Variant(V("outra", s)));
    d.SetValue("bdALIQISS", Variant(LeAliquotaCampo("aliquota", S("aliquota", s), cNumeroSimpliss, faPercentual)));
    d.SetValue("bdVLRISS", Variant(V("valorIss", o)));
    d.SetValue("bdBASEISS", Variant(V("baseCalculo", o)));
    d.SetValue("BDVLRMATERIAIS", Variant(V("deducaoMaterial", o)));
    d.SetValue("BDVLRBASEINSS", Variant(V("valorServico", o)));
  }
  d.Post();
  SetRegistroDAO();
  FFirstLanc = false;
}

}  // namespace escrita
