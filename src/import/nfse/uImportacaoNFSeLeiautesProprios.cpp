#include "import/nfse/uImportacaoNFSeLeiautesProprios.h"
#include "import/nfse/uMensagensNFSe.h"

#include <algorithm>

#include "import/framework/uLeituraCampoArquivo.h"
#include "import/nfse/XMLImportISS.h"
#include "import/nfse/uLeiautesTextoNFSe.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoNFSeLeiautesProprios_ {

std::string DocSemSinais(const std::string& s) { return TString_KVT::GetTiraTodosSinais(Trim(s)); }

// The children of an element whose tag, upper-cased, is one of the names.
std::vector<TXMLX_Node*> FilhosDe(TXMLX_Node* prNode, std::initializer_list<const char*> prNomes) {
  std::vector<TXMLX_Node*> w;
  if (!prNode) return w;
  for (TXMLX_Node* c : prNode->Children()) {
    const std::string t = c->TagNameUpper();
    for (const char* n : prNomes)
      if (t == n) {
        w.push_back(c);
        break;
      }
  }
  return w;
}

std::string PaisUF(const std::string& prPais, const std::string& prEstado, const char* prBrasil) {
  const std::string p = UpperCase(Trim(prPais));
  return !p.empty() && p != prBrasil ? std::string("EX") : Trim(prEstado);
}

}  // namespace uImportacaoNFSeLeiautesProprios_

using namespace uImportacaoNFSeLeiautesProprios_;

// The note names the company on neither side: it is not the company's (told, not written).
static void NotaDeOutraEmpresa(TInconsistencias_KVT* prLista, const std::string& prNumero, TListaPK* prChave) {
  prLista->Add_Recusa(MsgDocumentoNaoPertenceNFSe(Trim(prNumero)), prChave);
}

// ---- GovDigital

void TImportacaoNFSeGovDigitalDBMgr::ValidaArquivo(const std::string& prArquivo) {
  SetXMLImportISS(new TXMLImportISSGovDigital(this));
  if (FTipoImportacaoAutomatica == tiaPulvo) {
    CarregaXMLDoc(prArquivo);
  } else {
    FXMLImportISS->Documento().SetIgnoreDecode(true);
    FXMLImportISS->CarregaArquivo(prArquivo);
  }
  // Each note is compared with the company (its parties), not the file.
  FCNPJEmp = CNPJEmpresa(true);
  TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
}

void TImportacaoNFSeGovDigitalDBMgr::GetDadosXML() {
  TImportacaoNFSeMGR::GetDadosXML();
  TXMLX_Node* r = FXMLImportISS->Raiz();
  if (!r) return;
  const auto e = FilhosDe(r, {"EMISSAO"});
  if (e.empty()) return;
  const int n = e.front()->ChildCount();
  for (int i = 0; i < n; ++i) {
    TXMLX_Node* c = e.front()->GetChildById(i);
    if (c->TagNameUpper() != "NF-E") continue;
    if (FStatusProgresso) FStatusProgresso->setSecondaryStatusProgress((i + 1) * 100 / n);
    LeNotaRecusando(Trim(FXMLImportISS->GetStringXML("numero", c)), [&] { LeNota(c); });
  }
}

void TImportacaoNFSeGovDigitalDBMgr::LeNota(TXMLX_Node* prNota) {
  TXMLImportISS& X = *FXMLImportISS;
  TXMLX_Node* wTomador = X.PesquisaNode("tomador", prNota);
  TXMLX_Node* wPrestador = X.PesquisaNode("prestador", prNota);
  TXMLX_Node* wDeducoes = X.PesquisaNode("deducoes", prNota);
  TXMLX_Node* wItens = X.PesquisaNode("itens", prNota);
  const TDateTime wData = X.GetDataXML("prestacao", prNota);
  VerificaDataValida(wData.Value > 0 ? FormatDateTime("yyyymmdd", wData) : std::string());
  if (!FRegistroOK) return;
  const auto wLista = FilhosDe(wItens, {"ITEM"});
  if (wLista.empty()) return;  // a note without items stages and writes nothing
  const std::string wNumero = Trim(X.GetStringXML("numero", prNota));
  const std::string wEmp = CNPJEmpresa(true);
  const std::string wDocP = DocSemSinais(X.GetStringXML("documento", wPrestador));
  const std::string wDocT = DocSemSinais(X.GetStringXML("documento", wTomador));
  // The company is the provider, or the taker (named, or not described by the file); a note between
  // two others is not the company's.
  const TTipoNota wLado = LadoDaEmpresaNFSe(wEmp, "", wDocP, wDocT);
  const bool wPrestadora = wLado == tnEmitida;
  if (wLado == tnNaoPertence && !wDocT.empty()) {
    std::unique_ptr<TListaPK> k = GetObjPK();
    NotaDeOutraEmpresa(GetInconsistenciasKVT(), wNumero, k.get());
    return;
  }
  std::string wSerie = X.GetStringXML("serie", prNota);
  if (Trim(wSerie).empty() && FSerieTela) wSerie = Trim(FSerieTela->Text());
  const bool wRetido = X.GetIntegerXML("retido", prNota) == 1;
  const std::string wCanc = Trim(X.GetStringXML("dataCancelamento", prNota));
  const TDateTime wDataCanc = wCanc.empty() ? TDateTime() : X.GetDataXML("dataCancelamento", prNota);
  TClientDataSet& d = *FCdsFieldsImp;
  for (TXMLX_Node* wItem : wLista) {
    d.Append();
    auto Texto = [&d](const char* c, const std::string& v) { d.SetValue(c, Variant(v)); };
    d.SetValue("bdDTEMISSAO", Variant(wData));
    Texto("bdSERIE", wSerie.substr(0, 5));
    Texto("bdNRDOCINI", wNumero);
    Texto("bdNRDOCFIM", wNumero);
    Texto("bdCHAVENFE", X.GetStringXML("senha", prNota));
    Texto("bdCODIBGECIDNOTA", Trim(X.GetStringXML("municipioIncidencia", prNota)).substr(0, 10));
    const Currency wBase = X.GetCurrencyXML("valorBase", prNota), wServ = X.GetCurrencyXML("valorTotal", prNota);
    const Currency wISS = X.GetCurrencyXML("valorImposto", prNota);
    d.SetValue("bdBASEISS", Variant(wBase));
    d.SetValue("bdALIQISS", Variant(X.GetCurrencyXML("aliquota", prNota) * Currency(100)));
    d.SetValue("bdVLRISS", Variant(wISS));
    d.SetValue("bdVLRRETISS", Variant(wRetido ? wISS : Currency()));
    d.SetValue("bdVLRSERV", Variant(wServ));
    d.SetValue("bdISENTASOUTRAS", Variant(wServ - wBase));
    Texto("bdCODATIV", X.GetTratamentoCodATV(Trim(X.GetStringXML("atividade", wItem))));
    Texto("bdDESCATIV", X.GetStringXML("descricao", wItem));
    for (TXMLX_Node* c : FilhosDe(wDeducoes, {"DEDUCAO"})) {
      const TXMLX_Node* a = c->AttributeByName("codigo");
      const std::string k = a ? UpperCase(Trim(a->FValue)) : std::string();
      const Currency v = X.GetTratamentoValor(c->FValue);
      const char* col = k == "INSS" ? "bdVLRINSS" : k == "PIS" ? "BDVLRRETPIS" : k == "COFINS" ? "BDVLRRETCOFINS"
                        : k == "IRRF" ? "bdVLRIR" : k == "CSLL" ? "BDVLRRETCSOCIAL" : nullptr;
      if (col) d.SetValue(col, Variant(v));
    }
    if (wDataCanc.Value > 0) {
      d.SetValue("bdDATACANC", Variant(wDataCanc));
      d.SetValue("bdCODSITNF", Variant(2));
    } else {
      d.SetValue("bdCODSITNF", Variant(0));
    }
    // The parties: the company's side from the company, the other from the file.
    auto Parte = [&](TXMLX_Node* p, char l) {
      const std::string s(1, l);
      const std::string wDoc = DocSemSinais(X.GetStringXML("documento", p));
      d.SetValue("bdCGC" + s, Variant(wDoc));
      if (wDoc.empty()) {
        ContraparteDaTela(l);
        return;
      }
      d.SetValue("bdTIPOCGC" + s, Variant(TipoDocumentoRegraA(wDoc)));
      d.SetValue("bdRAZAOSOCIAL" + s, Variant(X.GetStringXML("nome", p)));
      d.SetValue("bdIE" + s, Variant(X.GetStringXML("inscEst", p)));
      d.SetValue("bdENDERECO" + s, Variant(X.GetStringXML("logradouro", p)));
      d.SetValue("bdNUMERO" + s, Variant(X.GetStringXML("numero", p)));
      d.SetValue("bdCOMPL" + s, Variant(X.GetStringXML("complemento", p)));
      d.SetValue("bdBAIRRO" + s, Variant(X.GetStringXML("bairro", p)));
      d.SetValue("bdNOMCID" + s, Variant(X.GetStringXML("municipio", p)));
      d.SetValue("bdCEP" + s, Variant(X.GetStringXML("cep", p)));
      d.SetValue("bdEMAIL" + s, Variant(X.GetStringXML("email", p)));
      d.SetValue("bdUF" + s, Variant(PaisUF(X.GetStringXML("pais", p), X.GetStringXML("estado", p), "BRASIL")));
    };
    if (wPrestadora) {
      EmpresaComoParte('P');
      Parte(wTomador, 'T');
    } else {
      EmpresaComoParte('T');
      Parte(wPrestador, 'P');
    }
    d.Post();
  }
  // One entry for the note, from its last item's row.
  SetRegistroDAO();
  FFirstLanc = false;
}

// ---- Joinville

namespace uImportacaoNFSeLeiautesProprios_ {
bool TagNotaJoinville(const TXMLX_Node* n) {
  const std::string t = n ? n->TagNameUpper() : std::string();
  return t == "NOTA" || t == "RPS" || t == "DIR" || t == "NOTA_RECEBIDA";
}
}  // namespace uImportacaoNFSeLeiautesProprios_

void TImportacaoNFSeJoinvilleDBMgr::ValidaArquivo(const std::string& prArquivo) {
  SetXMLImportISS(new TXMLImportISSJoinville(this));
  if (FTipoImportacaoAutomatica == tiaPulvo)
    CarregaXMLDoc(prArquivo);
  else
    FXMLImportISS->CarregaArquivo(prArquivo);
  TXMLX_Node* r = FXMLImportISS->Raiz();
  const std::string wEmp = CNPJEmpresa(true);
  if (r && TagNotaJoinville(r)) {
    FCNPJEmp = wEmp;  // a single note: the company's side is the one the note does not describe
  } else {
    TXMLX_Node* p = FXMLImportISS->PesquisaNode("prestador", r);
    if (!p) p = FXMLImportISS->PesquisaNode("tomador", r);
    const std::string d = DocSemSinais(FXMLImportISS->GetStringXML("documento", p));
    FCNPJEmp = d;
  }
  TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
}

std::pair<std::string, std::string> TImportacaoNFSeJoinvilleDBMgr::SetNumeroDocumento(TXMLX_Node* prNota) {
  TXMLImportISS& X = *FXMLImportISS;
  auto T = [&](const char* n) { return Trim(X.GetStringXML(n, prNota)); };
  std::string a, b;
  auto Faixa = [&]() {
    a = T("numero_rps_inicial");
    b = T("numero_rps_final");
  };
  if (FBuscarNumDoc && FBuscarNumDoc->ItemIndex() > 0) {
    a = T("numero_rps");
    if (a.empty()) Faixa();
    if (a.empty()) a = T("numero");
  } else {
    a = T("numero");
    if (a.empty()) a = T("numero_rps");
    if (a.empty()) Faixa();
  }
  if (b.empty()) b = a;
  return {a, b};
}

void TImportacaoNFSeJoinvilleDBMgr::GetDadosXML() {
  TImportacaoNFSeMGR::GetDadosXML();
  TXMLX_Node* r = FXMLImportISS->Raiz();
  if (!r) return;
  auto Numero = [this](TXMLX_Node* c) { return Trim(FXMLImportISS->GetStringXML("numero", c)); };
  if (TagNotaJoinville(r)) {
    LeNotaRecusando(Numero(r), [&] { LeNota(r); });
    return;
  }
  const int n = r->ChildCount();
  for (int i = 0; i < n; ++i) {
    TXMLX_Node* c = r->GetChildById(i);
    if (!TagNotaJoinville(c)) continue;
    if (FStatusProgresso) FStatusProgresso->setSecondaryStatusProgress((i + 1) * 100 / n);
    LeNotaRecusando(Numero(c), [&] { LeNota(c); });
  }
}

void TImportacaoNFSeJoinvilleDBMgr::LeNota(TXMLX_Node* prNota) {
  TXMLImportISS& X = *FXMLImportISS;
  TXMLX_Node* r = X.Raiz();
  const bool wUnica = prNota == r;
  // The company's own party (of the batch) and the counterpart of the note.
  TXMLX_Node* wEmpresaNo = nullptr;
  bool wPrestadora = true;
  if (!wUnica) {
    for (TXMLX_Node* c : r->Children())
      if (SameText(c->FTagName, "prestador")) wEmpresaNo = c;
    if (!wEmpresaNo) {
      for (TXMLX_Node* c : r->Children())
        if (SameText(c->FTagName, "tomador")) wEmpresaNo = c;
      wPrestadora = wEmpresaNo == nullptr;
    }
  }
  TXMLX_Node* wContra = X.PesquisaNode("tomador", prNota);
  if (wUnica) wPrestadora = wContra != nullptr;
  if (!wContra) wContra = X.PesquisaNode("prestador", prNota);
  std::string wData = Trim(X.GetStringXML("data_rps", prNota));
  const char* wTag = "data_rps";
  if (wData.empty()) wData = Trim(X.GetStringXML(wTag = "data_emissao", prNota));
  if (wData.empty()) wData = Trim(X.GetStringXML(wTag = "data", prNota));
  const auto [wIni, wFim] = SetNumeroDocumento(prNota);
  if (wData.empty()) {
    std::unique_ptr<TListaPK> k = GetObjPK();
    GetInconsistenciasKVT()->Add_Recusa("O documento \"" + wIni + "\" não tem data de emissão: não foi importado.", k.get());
    return;
  }
  FDataEmissao = X.GetDataXML(wTag, prNota);
  VerificaDataValida(FormatDateTime("yyyymmdd", FDataEmissao));
  if (!FRegistroOK) return;
  const std::string wEmp = CNPJEmpresa(true);
  const std::string wDocEmpresa = wUnica ? wEmp : DocSemSinais(X.GetStringXML("documento", wEmpresaNo));
  const std::string wDocContra = DocSemSinais(X.GetStringXML("documento", wContra));
  // The company's side must be the company; a note of two other parties is not the company's.
  if (LadoDaEmpresaNFSe(wEmp, "", wDocEmpresa, wDocContra) == tnNaoPertence) {
    std::unique_ptr<TListaPK> k = GetObjPK();
    NotaDeOutraEmpresa(GetInconsistenciasKVT(), wIni, k.get());
    return;
  }
  TClientDataSet& d = *FCdsFieldsImp;
  const std::string e(1, wPrestadora ? 'P' : 'T'), o(1, wPrestadora ? 'T' : 'P');
  auto S = [&](const char* n) { return X.GetStringXML(n, prNota); };
  d.Append();
  d.SetValue("bdDTEMISSAO", Variant(FDataEmissao));
  d.SetValue("bdNRDOCINI", Variant(wIni));
  d.SetValue("bdNRDOCFIM", Variant(wFim));
  std::string wSerie = S("serie_rps");
  if (Trim(wSerie).empty() && FSerieTela) wSerie = Trim(FSerieTela->Text());
  d.SetValue("bdSERIE", Variant(wSerie.substr(0, 5)));
  const bool wCancelada = X.GetIntegerXML("cancelada", prNota) == 1;
  d.SetValue("bdCODSITNF", Variant(wCancelada ? 2 : 0));
  d.SetValue("bdTIPONF", Variant(std::string(wCancelada ? "2" : "1")));
  if (wCancelada) d.SetValue("bdDATACANC", Variant(FDataEmissao));
  d.SetValue("bdCODATIV", Variant(X.GetTratamentoCodATV(Trim(S("servico")))));
  d.SetValue("bdDESCATIV", Variant(S("descricao_servicos")));
  d.SetValue("bdCHAVENFE", Variant(S("codigo_verificacao")));
  d.SetValue("bdVLRIR", Variant(X.GetCurrencyXML("valor_irrf", prNota)));
  const Currency wBase = X.GetCurrencyXML("valor_base_calculo", prNota), wServ = X.GetCurrencyXML("valor_total", prNota);
  const Currency wISS = X.GetCurrencyXML("valor_iss", prNota);
  d.SetValue("bdBASEISS", Variant(wBase));
  d.SetValue("bdALIQISS", Variant(X.GetCurrencyXML("aliquota_iss", prNota)));
  d.SetValue("bdVLRISS", Variant(wISS));
  d.SetValue("bdVLRRETISS", Variant(X.GetIntegerXML("iss_retido", prNota) == 1 ? wISS : Currency()));
  d.SetValue("bdVLRSERV", Variant(wServ));
  d.SetValue("bdVLRINSS", Variant(X.GetCurrencyXML("valor_inss", prNota)));
  if (X.PesquisaNode("valor_base_calculo", prNota)) d.SetValue("bdISENTASOUTRAS", Variant(wServ - wBase));
  d.SetValue("BDVLRRETPIS", Variant(X.GetCurrencyXML("valor_pis", prNota)));
  d.SetValue("BDVLRRETCOFINS", Variant(X.GetCurrencyXML("valor_cofins", prNota)));
  d.SetValue("BDVLRRETCSOCIAL", Variant(X.GetCurrencyXML("valor_csll", prNota)));
  d.SetValue("BDOBSERVACAO", Variant(S("observacao")));
  // The company's side.
  d.SetValue("bdCGC" + e, Variant(wDocEmpresa));
  d.SetValue("bdUF" + e, Variant(std::string("SC")));
  d.SetValue("bdNOMCID" + e, Variant(std::string("Joinville")));
  d.SetValue("bdTIPOCGC" + e, Variant(TipoDocumentoRegraA(wDocEmpresa)));
  d.SetValue("bdRAZAOSOCIAL" + e, Variant(X.GetStringXML("razao_social", wEmpresaNo)));
  // The counterpart.
  auto C = [&](const char* n) { return X.GetStringXML(n, wContra); };
  d.SetValue("bdCGC" + o, Variant(wDocContra));
  if (!wDocContra.empty() && wDocContra != "99999") {
    d.SetValue("bdTIPOCGC" + o, Variant(TipoDocumentoRegraA(wDocContra)));
    d.SetValue("bdRAZAOSOCIAL" + o, Variant(C("nome")));
    d.SetValue("bdIM" + o, Variant(C("inscricao_municipal").substr(0, 16)));
    d.SetValue("bdENDERECO" + o, Variant(C("endereco")));
    d.SetValue("bdNUMERO" + o, Variant(C("numero")));
    d.SetValue("bdCOMPL" + o, Variant(C("complemento")));
    d.SetValue("bdBAIRRO" + o, Variant(C("bairro")));
    d.SetValue("bdNOMCID" + o, Variant(C("cidade")));
    d.SetValue("bdUF" + o, Variant(PaisUF(C("pais"), C("estado"), "BR")));
    d.SetValue("bdCEP" + o, Variant(C("cep")));
    d.SetValue("bdEMAIL" + o, Variant(C("email")));
  } else {
    ContraparteDaTela(o[0]);
  }
  // The city of the service, by the counterpart's city name (given to the query as a value).
  const std::string wCidade = Trim(C("cidade"));
  if (!wCidade.empty() && !wDocContra.empty() && wDocContra != "99999") {
    TConsultaPreparada q(FDAOLancServ->Conexao(), "select first 1 BDCODIBGE from TCIDADE where BDNOMCID = ?");
    std::vector<std::vector<Variant>> w;
    if (q.Consulta({Variant(wCidade)}, w) && !w.empty() && !w[0][0].IsNull())
      d.SetValue("bdCODIBGECIDNOTA", Variant(w[0][0].AsString()));
  }
  d.Post();
  SetRegistroDAO();
  FFirstLanc = false;
}

// ---- Betha

void TImportacaoNFSeBethaDBMgr::ValidaArquivo(const std::string& prArquivo) {
  SetXMLImportISS(new TXMLImportISSBetha(this));
  if (FTipoImportacaoAutomatica == tiaPulvo)
    CarregaXMLDoc(prArquivo);
  else
    FXMLImportISS->CarregaArquivo(prArquivo);
  TXMLImportISS& X = *FXMLImportISS;
  TXMLX_Node* l = X.PesquisaNode("ListaNfse", nullptr);
  TXMLX_Node* n = l ? l->GetChildById(0) : X.Raiz();
  TXMLX_Node* p = X.PesquisaNode("IdentificacaoPrestador", X.PesquisaNode("PrestadorServico", n));
  TXMLX_Node* t = X.PesquisaNode("CpfCnpj", X.PesquisaNode("IdentificacaoTomador", X.PesquisaNode("TomadorServico", n)));
  auto Doc = [&](TXMLX_Node* e) {
    TXMLX_Node* c = X.PesquisaNode("CpfCnpj", e);
    TXMLX_Node* b = c ? c : e;
    std::string w = DocSemSinais(X.GetStringXML("Cnpj", b));
    return w.empty() ? DocSemSinais(X.GetStringXML("Cpf", b)) : w;
  };
  const std::string wEmp = CNPJEmpresa(true), wP = Doc(p), wT = Doc(t);
  const TTipoNota wLado = LadoDaEmpresaNFSe(wEmp, "", wP, wT);
  FCNPJEmp = wLado == tnEmitida ? wP : wLado == tnRecebida ? wT : (!wP.empty() ? wP : wT);
  TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
}

void TImportacaoNFSeBethaDBMgr::GetDadosXML() {
  TImportacaoNFSeMGR::GetDadosXML();
  TXMLImportISS& X = *FXMLImportISS;
  TXMLX_Node* l = X.PesquisaNode("ListaNfse", nullptr);
  auto Numero = [&X](TXMLX_Node* c) { return Trim(X.GetStringXML("Numero", X.PesquisaNode("InfNfse", c))); };
  if (!l) {
    if (X.Raiz()) LeNotaRecusando(Numero(X.Raiz()), [&] { LeNota(X.Raiz()); });
    return;
  }
  const int n = l->ChildCount();
  for (int i = 0; i < n; ++i) {
    TXMLX_Node* c = l->GetChildById(i);
    const std::string t = c->TagNameUpper();
    if (t != "COMPLNFSE" && t != "COMPNFSE") continue;
    if (FStatusProgresso) FStatusProgresso->setSecondaryStatusProgress((i + 1) * 100 / n);
    LeNotaRecusando(Numero(c), [&] { LeNota(c); });
  }
}

void TImportacaoNFSeBethaDBMgr::LeNota(TXMLX_Node* prNota) {
  TXMLImportISS& X = *FXMLImportISS;
  auto S = [&X](const char* n, TXMLX_Node* e) { return e ? X.PesquisaNode(n, e) : nullptr; };
  TXMLX_Node* wInf = S("InfNfse", S("Nfse", prNota));
  if (!wInf) wInf = S("InfNfse", prNota);
  TXMLX_Node* wDecl = S("DeclaracaoPrestacaoServico", wInf);
  TXMLX_Node* wInfDecl = S("InfDeclaracaoPrestacaoServico", wDecl);
  TXMLX_Node* wServ = S("Servico", wInf);
  if (!wServ) wServ = S("Servico", wInfDecl);
  TXMLX_Node* wValores = S("Valores", wServ);
  TXMLX_Node* wPrest = S("PrestadorServico", wInf);
  TXMLX_Node* wTom = S("TomadorServico", wInf);
  if (!wTom) wTom = S("Tomador", wInfDecl);
  TXMLX_Node* wConf = S("Confirmacao", S("NfseCancelamento", prNota));
  TXMLX_Node* wCancDados = S("InfConfirmacaoCancelamento", wConf);
  if (!wCancDados) wCancDados = S("IdentificacaoNfse", S("InfPedidoCancelamento", S("Pedido", wConf)));
  TXMLX_Node* wSubst = S("NfseSubstituicao", prNota);
  if (TXMLX_Node* s = S("SubstituicaoNfse", wSubst)) wSubst = s;
  // Issue date (a missing date choice: the issue date).
  TDateTime wData;
  if (FDtEmissaoPela && FDtEmissaoPela->ItemIndex() == 1) {
    std::string c = X.GetStringXML("Competencia", wInf);
    if (Trim(c).empty() && wDecl) c = X.GetStringXML("Competencia", wInfDecl);
    wData = !Trim(c).empty() ? TImportacaoNFSeAbrasfDBMgr::DataCompetencia(c) : X.GetDataXML("DataEmissao", wInf);
  } else {
    wData = X.GetDataXML("DataEmissao", wInf);
  }
  VerificaDataValida(wData.Value > 0 ? FormatDateTime("yyyymmdd", wData) : std::string());
  if (!FRegistroOK) return;
  auto Doc = [&](TXMLX_Node* e) {
    TXMLX_Node* c = S("CpfCnpj", e);
    TXMLX_Node* b = c ? c : e;
    std::string w = DocSemSinais(X.GetStringXML("Cnpj", b));
    return w.empty() ? DocSemSinais(X.GetStringXML("Cpf", b)) : w;
  };
  const std::string wNumero = Trim(X.GetStringXML("Numero", wInf));
  const std::string wDocP = Doc(S("IdentificacaoPrestador", wPrest));
  TXMLX_Node* wTomCpf = S("CpfCnpj", S("IdentificacaoTomador", wTom));
  const std::string wDocT = wTomCpf ? Doc(wTomCpf) : std::string();
  TClientDataSet& d = *FCdsFieldsImp;
  d.Append();
  d.SetValue("bdDTEMISSAO", Variant(wData));
  d.SetValue("bdNRDOCINI", Variant(wNumero));
  d.SetValue("bdNRDOCFIM", Variant(wNumero));
  d.SetValue("bdCHAVENFE", Variant(X.GetStringXML("CodigoVerificacao", wInf)));
  d.SetValue("bdCODIBGECIDNOTA", Variant(Trim(X.GetStringXML("CodigoMunicipio", wServ)).substr(0, 10)));
  const Currency wDesc = X.GetCurrencyXML("DescontoIncondicionado", wValores);
  Currency wServicos = X.GetCurrencyXML("ValorServicos", wValores);
  if (wDesc.Raw() > 0) wServicos = wServicos - wDesc;
  d.SetValue("BDDESCONTO", Variant(wDesc));
  d.SetValue("bdVLRSERV", Variant(wServicos));
  d.SetValue("bdCODATIV", Variant(X.GetTratamentoCodATV(Trim(X.GetStringXML("ItemListaServico", wServ)))));
  d.SetValue("bdDESCATIV", Variant(X.GetStringXML("Discriminacao", wServ)));
  const Currency wBase = X.GetCurrencyXML("BaseCalculo", wValores);
  d.SetValue("bdBASEISS", Variant(wBase));
  d.SetValue("bdALIQISS", Variant(X.GetCurrencyXML("Aliquota", wValores)));
  const std::string wRetido = UpperCase(Trim(X.GetStringXML("IssRetido", wValores)));
  const Currency wRetValor = X.GetCurrencyXML("ValorIssRetido", wValores);
  Currency wISS = X.GetCurrencyXML("ValorIss", wValores);
  if (wISS.IsZero() && (wRetido == "1" || wRetido == "S")) wISS = wRetValor;
  d.SetValue("bdVLRISS", Variant(wISS));
  d.SetValue("bdVLRRETISS", Variant(wRetido != "N" && wRetido != "2" ? wRetValor : Currency()));
  d.SetValue("bdVLRIR", Variant(X.GetCurrencyXML("ValorIr", wValores)));
  d.SetValue("bdVLRINSS", Variant(X.GetCurrencyXML("ValorInss", wValores)));
  d.SetValue("BDVLRRETPIS", Variant(X.GetCurrencyXML("ValorPis", wValores)));
  d.SetValue("BDVLRRETCOFINS", Variant(X.GetCurrencyXML("ValorCofins", wValores)));
  d.SetValue("BDVLRRETCSOCIAL", Variant(X.GetCurrencyXML("ValorCsll", wValores)));
  d.SetValue("bdISENTASOUTRAS", Variant(wServicos - wBase));
  auto Cidade = [&](const char* prNome, const char* prUF, TXMLX_Node* e) {
    const std::string c = Trim(X.GetStringXML("CodigoMunicipio", e));
    TCidadeMGR* C = GetCidadeSql();
    if (!c.empty() && ApenasDigitos(c) && C && C->SearchKey("BDCODIBGE", {Variant(StrToIntDef(c.substr(0, 9), 0))})) {
      d.SetValue(prNome, Variant(C->CampoTexto("BDNOMCID")));
      d.SetValue(prUF, Variant(Trim(C->CampoTexto("BDSIGLAUF"))));
    }
  };
  d.SetValue("bdCGCP", Variant(wDocP));
  d.SetValue("bdTIPOCGCP", Variant(TipoDocumentoRegraB(wDocP)));
  d.SetValue("bdRAZAOSOCIALP", Variant(X.GetStringXML("RazaoSocial", wPrest)));
  if (TXMLX_Node* e = S("Endereco", wPrest)) {
    d.SetValue("bdENDERECOP", Variant(X.GetStringXML("Endereco", e)));
    d.SetValue("bdNUMEROP", Variant(X.GetStringXML("Numero", e)));
    d.SetValue("bdBAIRROP", Variant(X.GetStringXML("Bairro", e)));
    d.SetValue("bdCEPP", Variant(X.GetStringXML("Cep", e)));
    Cidade("bdNOMCIDP", "bdUFP", e);
  }
  d.SetValue("bdCGCT", Variant(wDocT));
  d.SetValue("bdTIPOCGCT", Variant(TipoDocumentoRegraB(wDocT)));
  if (wTom) d.SetValue("bdRAZAOSOCIALT", Variant(X.GetStringXML("RazaoSocial", wTom)));
  if (TXMLX_Node* e = S("Endereco", wTom)) {
    d.SetValue("bdENDERECOT", Variant(X.GetStringXML("Endereco", e)));
    d.SetValue("bdNUMEROT", Variant(X.GetStringXML("Numero", e)));
    d.SetValue("bdCOMPLT", Variant(X.GetStringXML("Complemento", e)));
    d.SetValue("bdBAIRROT", Variant(X.GetStringXML("Bairro", e)));
    d.SetValue("bdCEPT", Variant(X.GetStringXML("Cep", e)));
    Cidade("bdNOMCIDT", "bdUFT", e);
  }
  d.SetValue("bdCODTIPO", Variant(119));
  const bool wCancelada = (wCancDados && UpperCase(Trim(X.GetStringXML("Sucesso", wCancDados))) == "TRUE") ||
                          (wConf && Trim(X.GetStringXML("Numero", wCancDados)) == wNumero && !wNumero.empty()) ||
                          (wSubst && !Trim(X.GetStringXML("NfseSubstituidora", wSubst)).empty());
  if (wCancelada) {
    d.SetValue("bdCODSITNF", Variant(2));
    TDateTime h = X.GetDataXML("DataHora", wCancDados);
    if (h.Value <= 0) h = X.GetDataXML("DataHora", wConf);
    if (h.Value > 0) d.SetValue("bdDATACANC", Variant(h));
  } else {
    d.SetValue("bdCODSITNF", Variant(0));
  }
  d.Post();
  SetRegistroDAO();
  FFirstLanc = false;
}

// ---- Ginfes (the reader matches local names: files with the "ns3:" prefix and without it read alike)

TImportacaoNFSeGinfesDBMgr* TImportacaoNFSeGinfesDBMgr::CreateMgr(TComponent* prOwner) {
  auto* m = CriaDAO<TImportacaoNFSeGinfesDBMgr>(prOwner);
  if (TObjNFSeImport* p = CriaObjNFSeImport("TObjNFSEImport_Ginfes", m)) {
    m->SetObjNFSeImport(p);
    m->FParserProprio = true;
  }
  return m;
}

namespace uImportacaoNFSeLeiautesProprios_ {
bool TagNotaGinfes(const TXMLX_Node* n) { return n && n->TagNameUpper() == "NFSE"; }
}  // namespace uImportacaoNFSeLeiautesProprios_

void TImportacaoNFSeGinfesDBMgr::ValidaArquivo(const std::string& prArquivo) {
  SetXMLImportISS(new TXMLImportISSGinfes(this));
  if (FTipoImportacaoAutomatica == tiaPulvo)
    CarregaXMLDoc(prArquivo);
  else
    FXMLImportISS->CarregaArquivo(prArquivo);
  TXMLImportISS& X = *FXMLImportISS;
  TXMLX_Node* r = X.Raiz();
  TXMLX_Node* wNota = nullptr;
  if (r)
    for (TXMLX_Node* c : r->Children()) {
      const std::string t = c->TagNameUpper();
      TXMLX_Node* e = t == "IDENTIFICACAONFSE" ? r : c;
      if ((t == "NFSE" || t == "IDENTIFICACAONFSE") && e->ChildCount() > 0) {
        wNota = e->ChildCount() == 1 ? e->GetChildById(0) : e;
        break;
      }
    }
  if (!wNota && r && r->FTagName == "Nfse") wNota = r;
  auto Doc = [&X](TXMLX_Node* e) {
    std::string w = DocSemSinais(X.GetStringXML("Cnpj", e));
    return w.empty() ? DocSemSinais(X.GetStringXML("Cpf", e)) : w;
  };
  const std::string wEmp = CNPJEmpresa(true);
  const std::string wP = wNota ? Doc(X.PesquisaNode("IdentificacaoPrestador", X.PesquisaNode("PrestadorServico", wNota))) : "";
  const std::string wT =
      wNota ? Doc(X.PesquisaNode("CpfCnpj", X.PesquisaNode("IdentificacaoTomador", X.PesquisaNode("TomadorServico", wNota))))
            : "";
  const TTipoNota wLado = LadoDaEmpresaNFSe(wEmp, "", wP, wT);
  FCNPJEmp = wLado == tnEmitida ? wP : wLado == tnRecebida ? wT : (!wP.empty() ? wP : wT);
  TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
}

void TImportacaoNFSeGinfesDBMgr::GetDadosXML() {
  TImportacaoNFSeMGR::GetDadosXML();
  TXMLX_Node* r = FXMLImportISS->Raiz();
  if (!r) return;
  const bool wTodos = r->FTagName == "Nfse";
  const int n = r->ChildCount();
  for (int i = 0; i < n; ++i) {
    TXMLX_Node* c = r->GetChildById(i);
    if (!wTodos && !TagNotaGinfes(c)) continue;
    if (FStatusProgresso) FStatusProgresso->setSecondaryStatusProgress((i + 1) * 100 / n);
    TXMLX_Node* wNota = c->ChildCount() == 1 ? c->GetChildById(0) : c;
    TXMLX_Node* wId = FXMLImportISS->PesquisaNode("IdentificacaoNfse", r->FTagName == "Nfse" ? r : wNota);
    LeNotaRecusando(Trim(FXMLImportISS->GetStringXML("Numero", wId ? wId : wNota)), [&] { LeNota(wNota); });
  }
}

void TImportacaoNFSeGinfesDBMgr::LeNota(TXMLX_Node* prNota) {
  TXMLImportISS& X = *FXMLImportISS;
  TXMLX_Node* r = X.Raiz();
  auto S = [&X](const char* n, TXMLX_Node* e) { return e ? X.PesquisaNode(n, e) : nullptr; };
  TXMLX_Node* wId = S("IdentificacaoNfse", r && r->FTagName == "Nfse" ? r : prNota);
  if (!wId) wId = prNota;
  TXMLX_Node* wServ = S("Servico", prNota);
  TXMLX_Node* wPrest = S("PrestadorServico", prNota);
  TXMLX_Node* wTom = S("TomadorServico", prNota);
  TXMLX_Node* wValores = S("Valores", wServ);
  TXMLX_Node* wPrestId = S("IdentificacaoPrestador", wPrest);
  TXMLX_Node* wTomId = S("IdentificacaoTomador", wTom);
  TXMLX_Node* wTomCpf = S("CpfCnpj", wTomId);
  TDateTime wData;
  if (FDtEmissaoPela && FDtEmissaoPela->ItemIndex() == 1) {
    const std::string c = X.GetStringXML("Competencia", prNota);
    wData = !Trim(c).empty() ? TImportacaoNFSeAbrasfDBMgr::DataCompetencia(c) : X.GetDataXML("DataEmissao", prNota);
  } else {
    wData = X.GetDataXML("DataEmissao", prNota);
  }
  VerificaDataValida(wData.Value > 0 ? FormatDateTime("yyyymmdd", wData) : std::string());
  if (!FRegistroOK) return;
  auto Doc = [&X](TXMLX_Node* e) {
    std::string w = DocSemSinais(X.GetStringXML("Cnpj", e));
    return w.empty() ? DocSemSinais(X.GetStringXML("Cpf", e)) : w;
  };
  // The values as the parser of the layout reads them (a rate as a fraction or a percentage),
  // before the row is begun: a value that does not read leaves nothing of the note.
  auto V = [&](const char* n) { return LeValorCampo(n, wValores ? X.GetStringXML(n, wValores) : std::string(), cNumeroQualquer); };
  const Currency wAliq = AliquotaPercentual("Aliquota", V("Aliquota"), faFracaoOuPercentual);
  const Currency wDesc = V("DescontoIncondicionado");
  Currency wServicos = V("ValorServicos");
  if (wDesc.Raw() > 0) wServicos = wServicos - wDesc;
  const Currency wBase = V("BaseCalculo"), wISS = V("ValorIss");
  Currency wRet;
  if (Trim(X.GetStringXML("IssRetido", wValores)) == "1") {
    wRet = V("ValorIssRetido");
    if (wRet.Raw() <= 0) wRet = wISS;
  }
  const Currency wIR = V("ValorIr"), wPIS = V("ValorPis"), wCOFINS = V("ValorCofins"), wCSLL = V("ValorCsll"),
                 wINSS = V("ValorInss");
  TClientDataSet& d = *FCdsFieldsImp;
  d.Append();
  const std::string wNumero = Trim(X.GetStringXML("Numero", wId));
  d.SetValue("bdDTEMISSAO", Variant(wData));
  d.SetValue("bdNRDOCINI", Variant(wNumero));
  d.SetValue("bdNRDOCFIM", Variant(wNumero));
  d.SetValue("bdCHAVENFE", Variant(X.GetStringXML("CodigoVerificacao", wId)));
  std::string wCidNota = Trim(X.GetStringXML("MunicipioPrestacaoServico", wServ));
  if (wCidNota.empty()) wCidNota = Trim(X.GetStringXML("CodigoMunicipio", S("Endereco", wTom)));
  d.SetValue("bdCODIBGECIDNOTA", Variant(wCidNota.substr(0, 10)));
  d.SetValue("bdCODATIV", Variant(X.GetTratamentoCodATV(Trim(X.GetStringXML("ItemListaServico", wServ)))));
  d.SetValue("bdVLRSERV", Variant(wServicos));
  d.SetValue("bdBASEISS", Variant(wBase));
  d.SetValue("bdALIQISS", Variant(wAliq));
  d.SetValue("bdVLRISS", Variant(wISS));
  d.SetValue("bdVLRRETISS", Variant(wRet));
  d.SetValue("BDDESCONTO", Variant(wDesc));
  d.SetValue("bdISENTASOUTRAS", Variant(wServicos - wBase));
  d.SetValue("bdVLRIR", Variant(wIR));
  d.SetValue("BDVLRRETIR", Variant(wIR));
  d.SetValue("BDVLRRETPIS", Variant(wPIS));
  d.SetValue("BDVLRRETCOFINS", Variant(wCOFINS));
  d.SetValue("BDVLRRETCSOCIAL", Variant(wCSLL));
  d.SetValue("bdVLRINSS", Variant(wINSS));
  d.SetValue("bdCODSITNF", Variant(0));
  d.SetValue("bdTIPONF", Variant(std::string("1")));
  auto Endereco = [&](TXMLX_Node* e, char l) {
    if (!e) return;
    const std::string s(1, l);
    d.SetValue("bdENDERECO" + s, Variant(X.GetStringXML("Endereco", e)));
    d.SetValue("bdNUMERO" + s, Variant(X.GetStringXML("Numero", e)));
    d.SetValue("bdBAIRRO" + s, Variant(X.GetStringXML("Bairro", e)));
    std::string c = Trim(X.GetStringXML("Cidade", e));
    if (c.empty()) c = Trim(X.GetStringXML("CodigoMunicipio", e));
    TCidadeMGR* C = GetCidadeSql();
    if (!c.empty() && ApenasDigitos(c) && C && C->SearchKey("BDCODIBGE", {Variant(StrToIntDef(c.substr(0, 9), 0))}))
      d.SetValue("bdNOMCID" + s, Variant(C->CampoTexto("BDNOMCID")));
    std::string u = Trim(X.GetStringXML("Estado", e));
    if (u.empty()) u = Trim(X.GetStringXML("Uf", e));
    d.SetValue("bdUF" + s, Variant(u));
    d.SetValue("bdCEP" + s, Variant(X.GetStringXML("Cep", e)));
  };
  auto Contato = [&](TXMLX_Node* e, char l) {
    if (!e) return;
    const std::string s(1, l);
    d.SetValue("bdEMAIL" + s, Variant(X.GetStringXML("Email", e)));
    d.SetValue("bdFONE" + s, Variant(X.GetStringXML("Telefone", e)));
  };
  const std::string wDocP = Doc(wPrestId);
  d.SetValue("bdIMP", Variant(X.GetStringXML("InscricaoMunicipal", wPrestId)));
  d.SetValue("bdCGCP", Variant(wDocP));
  d.SetValue("bdTIPOCGCP", Variant(TipoDocumentoRegraB(wDocP)));
  d.SetValue("bdRAZAOSOCIALP", Variant(X.GetStringXML("RazaoSocial", wPrest)));
  Endereco(S("Endereco", wPrest), 'P');
  Contato(S("Contato", wPrest), 'P');
  if (wTom && !Trim(X.GetStringXML("RazaoSocial", wTom)).empty()) {
    const std::string wDocT = wTomCpf ? Doc(wTomCpf) : std::string();
    d.SetValue("bdCGCT", Variant(wDocT));
    d.SetValue("bdTIPOCGCT", Variant(TipoDocumentoRegraB(wDocT)));
    d.SetValue("bdRAZAOSOCIALT", Variant(X.GetStringXML("RazaoSocial", wTom)));
    if (wTomId) d.SetValue("bdIMT", Variant(X.GetStringXML("InscricaoMunicipal", wTomId)));
    Endereco(S("Endereco", wTom), 'T');
    Contato(S("Contato", wTom), 'T');
    d.SetValue("bdCODTIPO", Variant(120));
  } else {
    ContraparteDaTela('T');
  }
  d.Post();
  SetRegistroDAO();
  FFirstLanc = false;
}

// ---- EISS

namespace uImportacaoNFSeLeiautesProprios_ {
// How the EISS file writes its amounts and rates: a decimal point, thousands grouped by a comma
// ("1,234.50", "1234.5"); blank 0. Anything else, or a negative amount, refuses the note.
constexpr TFormaNumero cNumeroEISS{mdPonto, true};
}  // namespace uImportacaoNFSeLeiautesProprios_

void TImportacaoNFSeEISSDBMgr::ValidaArquivo(const std::string& prArquivo) {
  CreateSLArquivo(prArquivo);
  FFormatoImp = 1;
  FCNPJEmp.clear();
  const std::string wCabecalho = FSLArquivo.Count() > 0 ? StringReplace(FSLArquivo[0], "'", "", {rfReplaceAll}) : std::string();
  const std::string wCNPJ = DocSemSinais(GetCampoTXT(wCabecalho, 8));
  FCNPJEmp = wCNPJ;
  TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
  if (FRegistroOK && Trim(GetCampoTXT(wCabecalho, 1)) != "3") {
    AddRecusa("Este arquivo está fora do formato da versão do layout!");
    FRegistroOK = false;
  }
}

void TImportacaoNFSeEISSDBMgr::GetDadosTXT() {
  TImportacaoNFSeMGR::GetDadosTXT();
  // The note being read: its note line's fields and the sum of its item lines.
  struct TNotaEISS {
    bool Aberta = false, Itens = false;
    std::string Serie, TipoNota, NumDoc, CNPJ, Razao, Cidade, Estado, Atividade;
    TDateTime DataEmissao;
    Currency Valor, Aliquota, ISS;
  } n;
  auto SemFechamento = [&]() {
    if (n.Aberta && n.Itens)
      AddRecusa("Nota número: " + n.NumDoc + ", Data emissão: " + FormatDateTime("dd/mm/yyyy", n.DataEmissao) +
                " - Nota sem a linha de fechamento \"T\": não foi importada.");
  };
  auto Escreve = [&]() {
    if (!n.Aberta || !n.Itens) return;
    TClientDataSet& d = *FCdsFieldsImp;
    d.Append();
    d.SetValue("bdDTEMISSAO", Variant(n.DataEmissao));
    d.SetValue("bdSERIE", Variant(n.Serie.substr(0, 5)));
    d.SetValue("bdNRDOCINI", Variant(n.NumDoc));
    d.SetValue("bdNRDOCFIM", Variant(n.NumDoc));
    d.SetValue("bdCODATIV", Variant(n.Atividade));
    d.SetValue("bdVLRSERV", Variant(n.Valor));
    d.SetValue("bdBASEISS", Variant(n.Valor));
    d.SetValue("bdALIQISS", Variant(n.Aliquota));
    d.SetValue("bdVLRISS", Variant(n.ISS));
    d.SetValue("bdCODSITNF", Variant(0));
    d.SetValue("bdCODTIPO", Variant(121));
    const bool wEmitida = n.TipoNota == "E";
    const std::string o(1, wEmitida ? 'T' : 'P');
    EmpresaComoParte(wEmitida ? 'P' : 'T', 2);
    d.SetValue("bdTIPOCGC" + o, Variant(n.CNPJ.size() == 14 ? 2 : 1));
    d.SetValue("bdCGC" + o, Variant(n.CNPJ));
    d.SetValue("bdRAZAOSOCIAL" + o, Variant(n.Razao));
    d.SetValue("bdNOMCID" + o, Variant(n.Cidade));
    d.SetValue("bdUF" + o, Variant(n.Estado));
    d.Post();
    SetRegistroDAO();
    FFirstLanc = false;
  };
  auto Valor = [this](const char* prCampo, const std::string& l, int prPos) {
    return LeValorCampo(prCampo, GetCampoTXT(l, prPos), cNumeroEISS);
  };
  const int wQtd = FSLArquivo.Count();
  for (int i = 1; i < wQtd; ++i) {
    const std::string& l = FSLArquivo[i];
    const std::string t = GetCampoTXT(l, 2);
    if (FStatusProgresso && wQtd > 0) FStatusProgresso->setSecondaryStatusProgress((i + 1) * 100 / wQtd);
    // A line whose field does not read refuses its note whole: its later lines go nowhere.
    try {
      if (t == "T") {
        Escreve();
        n = TNotaEISS();
      } else if (t == "N") {
        SemFechamento();
        n = TNotaEISS();
        const TDateTime wData = leiaute_texto::DataCampo("data de emissão", GetCampoTXT(l, 7), fdDiaMesAno);
        VerificaDataValida(FormatDateTime("yyyymmdd", wData));
        if (!FRegistroOK) continue;
        n.Aberta = true;
        n.Serie = GetCampoTXT(l, 3);
        n.TipoNota = GetCampoTXT(l, 4);
        // 15-digit numbers (year and sequence) go beyond 32 bits.
        n.NumDoc = std::to_string(std::stoll(LeNumeroCampo("número", GetCampoTXT(l, 6), 15)));
        n.DataEmissao = wData;
        n.CNPJ = DocSemSinais(GetCampoTXT(l, 8));
        n.Razao = GetCampoTXT(l, 11);
        n.Cidade = GetCampoTXT(l, 12);
        n.Estado = GetCampoTXT(l, 13);
      } else if (t == "I" && n.Aberta) {
        // The note's lines are added up; the activity is its first line's.
        if (!n.Itens) {
          n.Atividade = GetCampoTXT(l, 3);
          n.Aliquota = LeAliquotaCampo("alíquota", GetCampoTXT(l, 5), cNumeroEISS, faPercentual);
        }
        n.Itens = true;
        n.Valor = n.Valor + Valor("valor", l, 4);
        n.ISS = n.ISS + Valor("ISS", l, 7);
      }
    } catch (const ECampoArquivo& e) {
      AddNotaRecusada(e.what(), t == "N" ? Trim(GetCampoTXT(l, 6)) : n.NumDoc);
      n = TNotaEISS();
    }
  }
  SemFechamento();
}

void RegistraGerentesLeiauteProprio() {
  TClassRegistry::RegisterClass(TImportacaoNFSeGovDigitalDBMgr::StaticClassName(), [](TComponent* o) -> TComponent* {
    return TImportacaoNFSeGovDigitalDBMgr::CreateMgr(o);
  });
  TClassRegistry::RegisterClass(TImportacaoNFSeJoinvilleDBMgr::StaticClassName(), [](TComponent* o) -> TComponent* {
    return TImportacaoNFSeJoinvilleDBMgr::CreateMgr(o);
  });
  TClassRegistry::RegisterClass(TImportacaoNFSeBethaDBMgr::StaticClassName(), [](TComponent* o) -> TComponent* {
    return TImportacaoNFSeBethaDBMgr::CreateMgr(o);
  });
  TClassRegistry::RegisterClass(TImportacaoNFSeGinfesDBMgr::StaticClassName(), [](TComponent* o) -> TComponent* {
    return TImportacaoNFSeGinfesDBMgr::CreateMgr(o);
  });
  TClassRegistry::RegisterClass(TImportacaoNFSeEISSDBMgr::StaticClassName(), [](TComponent* o) -> TComponent* {
    return TImportacaoNFSeEISSDBMgr::CreateMgr(o);
  });
}

}  // namespace escrita
