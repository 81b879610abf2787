// Cancellations and voided ranges of the CT-e importer: the run gathers them in a work dataset while
// it reads its files and applies them after the loop to the run's headers (those the managers still
// hold and those already flushed to the session) and to the company's stored documents, which the
// server step cancels.

#include <set>

#include <nlohmann/json.hpp>

#include "core/uClasses_YK.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uUtil_YKCancelamento.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "import/cte/uXMLImportCTe.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uXMLImportCTeCancelamento_ {

// A moment of the portal ("2024-03-05T10:00:00-03:00"; the zone is dropped); none when malformed.
TDateTime MomentoEvento(const TXMLX_Node* prNode, std::string_view prNome) {
  const std::string t = TXMLImportCTe::TextoCTe(prNode, prNome);
  if (t.size() < 10) return TDateTime();
  const int a = StrToIntDef(t.substr(0, 4), 0), m = StrToIntDef(t.substr(5, 2), 0), d = StrToIntDef(t.substr(8, 2), 0);
  if (a <= 1900 || m < 1 || m > 12 || d < 1 || d > 31) return TDateTime();
  TDateTime r = EncodeDate(a, m, d);
  if (t.size() >= 19 && t[10] == 'T') {
    const int h = StrToIntDef(t.substr(11, 2), 0), n = StrToIntDef(t.substr(14, 2), 0), s = StrToIntDef(t.substr(17, 2), 0);
    r.Value += (h * 3600.0 + n * 60.0 + s) / 86400.0;
  }
  return r;
}

}  // namespace uXMLImportCTeCancelamento_

using namespace uXMLImportCTeCancelamento_;

std::string TXMLImportCTe::ExtraiDadosNotaCancelada(const TXMLX_Node* prRaiz) {
  if (!FCdsNotaCancelada || !prRaiz) return "";
  std::string wChave;
  TDateTime wMomento;
  bool wCancelamento = false;
  // The older cancellation forms.
  if (const TXMLX_Node* r = PesquisaNodeDoc(prRaiz, "retCancCTe"))
    if (const TXMLX_Node* c = PesquisaNodeDoc(r, "infCanc")) {
      wChave = TXMLImportCTe::TextoCTe(c, "chCTe");
      wMomento = MomentoEvento(c, "dhRecbto");
      wCancelamento = true;
    }
  if (const TXMLX_Node* c = PesquisaNodeDoc(prRaiz, "infCanc"); c && !wCancelamento) {
    wChave = TXMLImportCTe::TextoCTe(c, "chCTe");
    wMomento = MomentoEvento(c, "dhRecbto");
    wCancelamento = true;
  }
  // Events: only the cancellation (110111) cancels; any other is told and changes nothing.
  const TXMLX_Node* wEvento = SameText(prRaiz->FTagName, "eventoCTe") ? prRaiz : PesquisaNodeDoc(prRaiz, "eventoCTe");
  if (const TXMLX_Node* inf = PesquisaNodeDoc(wEvento, "infEvento"); inf && !wCancelamento) {
    const std::string wTipo = TXMLImportCTe::TextoCTe(inf, "tpEvento");
    const std::string wChaveEvento = TXMLImportCTe::TextoCTe(inf, "chCTe");
    if (wTipo != "110111") {
      GetInconsistenciasKVT()->Add_Informativo(NomeSemPasta() + ": evento " + wTipo + " do CT-e " + wChaveEvento +
                                                   " não é um cancelamento; nada foi alterado.",
                                               false);
      return "";
    }
    // A registration the portal refused cancels nothing.
    if (const TXMLX_Node* r = PesquisaNodeDoc(prRaiz, "retEventoCTe")) {
      const std::string s = TXMLImportCTe::TextoCTe(PesquisaNodeDoc(r, "infEvento"), "cStat");
      if (!s.empty() && s != "135" && s != "136" && s != "155") {
        Atencao("Cancelamento não aplicado: o evento do CT-e " + wChaveEvento + " do arquivo " + NomeSemPasta() +
                " não foi registrado (situação " + s + ").");
        return "";
      }
    }
    wChave = wChaveEvento;
    wMomento = MomentoEvento(inf, "dhEvento");
    wCancelamento = true;
  }
  // The models a cancellation of this file may reach: a CT-e (57) or CT-e OS (67), or a BP-e (63).
  bool wBPe = false;
  // A BP-e cancellation registered by the portal.
  if (const TXMLX_Node* p = PesquisaNodeDoc(prRaiz, "protBPe"); p && !wCancelamento)
    if (const TXMLX_Node* r = PesquisaNodeDoc(p, "retEventoBPe"))
      if (const TXMLX_Node* inf = PesquisaNodeDoc(r, "infEvento");
          inf && TXMLImportCTe::TextoCTe(inf, "cStat") == "135" && TXMLImportCTe::TextoCTe(inf, "tpEvento") == "110111") {
        wChave = TXMLImportCTe::TextoCTe(inf, "chBPe");
        wMomento = MomentoEvento(inf, "dhRegEvento");
        wCancelamento = true;
        wBPe = true;
      }
  if (!wCancelamento) return "";
  wChave = TChaveNFE::SemSinais(wChave);
  if (!TChaveNFE::ValidarChaveNFE(wChave)) {
    if (!wChave.empty())
      Atencao("Cancelamento não aplicado: a chave \"" + wChave + "\" do arquivo " + NomeSemPasta() + " não é válida.");
    return "";
  }
  // A key of another model (an NF-e's, say) names no document of this file: it cancels nothing.
  const std::string wModelo = wChave.substr(20, 2);
  if (wBPe ? wModelo != "63" : (wModelo != "57" && wModelo != "67")) {
    Atencao("Cancelamento não aplicado: a chave \"" + wChave + "\" do arquivo " + NomeSemPasta() + " é do modelo " +
            wModelo + ", não de um " + (wBPe ? "BP-e." : "CT-e."));
    return "";
  }
  const std::string wMascara = TChaveNFE::GetMask(wChave);
  if (FCdsNotaCancelada->Locate("bdCHAVENFE", {Variant(wMascara)})) return wMascara;
  TClientDataSet* C = FCdsNotaCancelada;
  C->Append();
  C->SetValue("BDSESSAO", Variant(LancamentoSaidaCancDAO ? LancamentoSaidaCancDAO->GetSessaoImp() : 0));
  C->SetValue("bdCHAVENFE", Variant(wMascara));
  if (wMomento.Value > 0) C->SetValue("bdDATACANC", Variant(wMomento));
  C->SetValue("bdNOMEARQUIVO", Variant(NomeSemPasta().substr(0, 255)));
  C->SetValue("BDIDPULVO", Variant(FIDPulvo));
  C->Post();
  return wMascara;
}

void TXMLImportCTe::SetDadosNFInutilizadas(const TXMLX_Node* prInf) {
  if (!prInf || !FCdsNotaCancelada) return;
  const std::string wIni = TXMLImportCTe::TextoCTe(prInf, "nCTIni"), wFim = TXMLImportCTe::TextoCTe(prInf, "nCTFin");
  std::string wModelo = TXMLImportCTe::TextoCTe(prInf, "mod");
  TClientDataSet* C = FCdsNotaCancelada;
  C->Append();
  C->SetValue("BDSESSAO", Variant(LancamentoInutDAO ? LancamentoInutDAO->GetSessaoImp() : 0));
  C->SetValue("bdCHAVENFE", Variant(std::string("INUT")));
  C->SetValue("bdMODELO", Variant(StrToIntDef(wModelo, 0)));
  C->SetValue("bdSERIE", Variant(TXMLImportCTe::TextoCTe(prInf, "serie").substr(0, 6)));
  C->SetValue("bdNUMDOCINI", Variant(StrToIntDef(wIni, 0)));
  C->SetValue("bdNUMDOCFIM", Variant(StrToIntDef(wFim, 0)));
  C->SetValue("bdNOMEARQUIVO", Variant(NomeSemPasta().substr(0, 255)));
  C->SetValue("BDIDPULVO", Variant(FIDPulvo));
  C->Post();
  if (FCodTer <= 0 || FCodNat <= 0) {
    Atencao("Nota inutilizada " + wIni +
            " não importada! É necessário preencher os campos CFOP e participante para importar notas inutilizadas.");
    return;
  }
  if (!ImportacaoLancamentoSaida) return;
  TTextoSQL w("SELECT T.BDNOMETER, UF.BDSIGLAUF FROM TTERCEIRO T LEFT OUTER JOIN TCIDADE C ON C.BDCODCID = T.BDCODCID "
              "LEFT OUTER JOIN TUF UF ON UF.BDCODUF = COALESCE(T.BDCODUF, C.BDCODUF) WHERE T.BDCODTER = ");
  w << FCodTer;
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  CheckWriteLancamentoSaida(false);
  TImportacaoLancamentoSaida* S = ImportacaoLancamentoSaida;
  S->InicializaVariaveis();
  S->SetCodEmpLay(FCodEmp);
  S->SetCodTerLay(FCodTer);
  if (!l.empty()) {
    S->SetNomeTerLay(l[0][0].AsStringDef());
    S->SetUFTerLay(l[0][1].AsStringDef());
  }
  S->SetAltCodTerLay(0);
  S->SetCondPgtoLay(0);
  S->SetEmitenteLay(0);
  // The request's Id stands for a key only when it holds a whole one.
  std::string wId;
  if (const TXMLX_Node* a = prInf->AttributeByName("Id")) wId = TChaveNFE::DoId(a->FValue);
  if (wId.size() > 43) S->SetChaveNFeLay(TChaveNFE::GetMask(wId.substr(0, 44)));
  S->SetCodSitNFLay(5);
  const TDateTime d = GetDataIniPeriodo();
  S->SetDataEmissaoLay(d);
  if (d.Value > 0) S->SetRefLanLay(YearOf(d) * 100 + MonthOf(d));
  S->SetDataSaidaLay(d);
  if (wModelo.empty()) wModelo = "57";
  S->SetModeloLay(wModelo);
  S->SetEspecieLay(GetEspecieTabela(wModelo));
  S->SetSerieLay(TXMLImportCTe::TextoCTe(prInf, "serie"));
  S->SetNumDocIniLay(Variant(wIni));
  S->SetNumDocFimLay(Variant(wFim));
  S->SetCodTipoLay(107);
  if (FIDPulvo > 0) S->SetIDPulvo(FIDPulvo);
  S->SetRegistro(false, false);
  const int k = S->GetChaveLancamento();
  if (k <= 0 || !ImportacaoItemSaida) return;
  ImportacaoItemSaida->InicializaVariaveis();
  ImportacaoItemSaida->SetCodEmpLay(FCodEmp);
  ImportacaoItemSaida->SetChaveLay(k);
  ImportacaoItemSaida->SetCodNatLay(FCodNat);
  ImportacaoItemSaida->SetVlrContabLay(Currency());
  ImportacaoItemSaida->SetNomeObsLay(TXMLImportCTe::TextoCTe(prInf, "xJust"));
  ImportacaoItemSaida->SetRegistro(false, false, false, false);
}

bool TXMLImportCTe::ExisteNotaBase(const std::string& prChave, bool prNaoGrava, const Variant& prDataCanc) {
  const std::string wDigitos = TChaveNFE::SemSinais(prChave);
  if (!TChaveNFE::ValidarChaveNFE(wDigitos)) return false;
  for (const bool wSaida : {true, false}) {
    TTextoSQL w("SELECT * FROM ");
    if (wSaida) w << "OKA_EMP_TMOVSAI";
    else w << "OKA_EMP_TMOVENT";
    w << " WHERE BDCODEMP = " << FCodEmp << " AND BDCHAVENFE = ";
    w.Literal(wDigitos);
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(this));
    q->CommandText(w.Texto());
    if (q->Eof()) continue;
    // A stored exit is cancelled by the server step (it stages it in the cancelled exits).
    if (prNaoGrava || wSaida) return true;
    TLancamentoEntradaMGR* C = LancamentoEntradaCancDAO;
    if (!C) return true;
    for (q->First(); !q->Eof(); q->Next()) {
      const int wEmp = q->FN("BDCODEMP").AsInteger(), wChave = q->FN("BDCHAVE").AsInteger();
      if (C->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)})) continue;
      C->Append();
      if (C->GetHugeFileForTpIntegracao()) C->SetSESSAO(C->GetSessaoImp());
      for (const char* f : {"BDCODEMP", "BDCHAVE", "BDCODTER", "BDNOMETER", "BDSIGLAUFTER", "BDNUMDOCINI", "BDNUMDOCFIM",
                            "BDMODELO", "BDESPECIE", "BDSERIE", "BDDATAEMISSAO", "BDCHAVENFE", "BDVALORNOTA"})
        if (C->FindField(f) && q->FindField(f)) C->FN(f).SetAsVariant(q->FN(f).AsVariant());
      if (!prDataCanc.IsNull() && C->FindField("BDDATACANC")) C->FN("BDDATACANC").SetAsVariant(prDataCanc);
      C->Post();
    }
    return true;
  }
  return false;
}

void TXMLImportCTe::SetDadosNotasCanceladas() {
  if (!FCdsNotaCancelada) return;
  TClientDataSet* C = FCdsNotaCancelada;
  TConexaoBanco& con = TConexaoBanco::Atual();
  for (C->First(); !C->Eof(); C->Next()) {
    const std::string wChave = C->AsString("bdCHAVENFE");
    if (wChave == "INUT") continue;
    const std::string wDigitos = TChaveNFE::SemSinais(wChave);
    if (!TChaveNFE::ValidarChaveNFE(wDigitos)) continue;
    const Variant wData = C->Value("bdDATACANC");
    bool wAchou = ExisteNotaBase(wDigitos, false, wData);
    // An exit of the run the manager still holds.
    if (FLancamentoSaidaDAO &&
        FLancamentoSaidaDAO->SearchKey("BDCODEMP;BDCHAVENFE", {Variant(FCodEmp), Variant(wDigitos)})) {
      TLancamentoSaidaMGR* S = FLancamentoSaidaDAO;
      const int k = S->FN("BDCHAVE").AsInteger();
      S->Edit();
      S->FN("BDCODSITNF").SetAsInteger(2);
      if (!wData.IsNull()) S->FN("BDDATACANC").SetAsVariant(wData);
      if (FZeraCancelada) S->FN("BDVALORNOTA").SetAsCurrency(Currency());
      S->Post();
      if (FZeraCancelada && LancamentoItemSaidaDAO) LancamentoItemSaidaDAO->ZeraValores(FCodEmp, k);
      wAchou = true;
    } else if (FLancamentoSaidaDAO && FLancamentoSaidaDAO->GetSessaoImp() > 0) {
      // One already flushed to the session: its session rows, by session and key.
      const int wSessao = FLancamentoSaidaDAO->GetSessaoImp();
      TTextoSQL q("SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = ");
      q << wSessao << " AND BDCODEMP = " << FCodEmp << " AND BDCHAVENFE = ";
      q.Literal(wDigitos);
      for (const auto& l : con.ConsultaSQL(q.Texto())) {
        const int k = l[0].AsInteger();
        TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDCODSITNF = 2");
        if (!wData.IsNull()) {
          u << ", BDDATACANC = ";
          u.Literal(FormatDateTime("yyyy-mm-dd", wData.AsDateTime()));
        }
        if (FZeraCancelada) u << ", BDVALORNOTA = 0";
        u << " WHERE BDSESSAO = " << wSessao << " AND BDCODEMP = " << FCodEmp << " AND BDCHAVE = " << k;
        con.ExecSQL(u.Texto());
        if (FZeraCancelada) {
          TTextoSQL i("UPDATE TMP_OKA_EMP_TMOVSAIITENS_TEMP SET BDVLRCONTAB = 0, BDBASEICMS = 0, BDVLRICMS = 0 WHERE BDSESSAO = ");
          i << wSessao << " AND BDCODEMP = " << FCodEmp << " AND BDCHAVE = " << k;
          con.ExecSQL(i.Texto());
        }
        wAchou = true;
      }
    }
    if (LancamentoEntradaDAO &&
        LancamentoEntradaDAO->SearchKey("BDCODEMP;BDCHAVENFE", {Variant(FCodEmp), Variant(wDigitos)})) {
      TLancamentoEntradaMGR* E = LancamentoEntradaDAO;
      const int k = E->FN("BDCHAVE").AsInteger();
      E->Edit();
      E->FN("BDCODSITNF").SetAsInteger(2);
      if (!wData.IsNull()) E->FN("BDDATACANC").SetAsVariant(wData);
      if (FZeraCancelada) E->FN("BDVALORNOTA").SetAsCurrency(Currency());
      E->Post();
      if (FZeraCancelada && LancamentoItemEntradaDAO) LancamentoItemEntradaDAO->ZeraValores(FCodEmp, k);
      wAchou = true;
    }
    if (!wAchou)
      Atencao("Arquivo '" + C->AsString("bdNOMEARQUIVO") + "': nota de cancelamento com chave CTe/BPe '" + wChave +
              "' não localizada.");
  }
}

void TXMLImportCTe::CancelarInutilizarLancamentos() {
  if (!FCdsNotaCancelada || !FLancamentoSaidaDAO) return;
  TConexaoBanco& con = TConexaoBanco::Atual();
  TClientDataSet* C = FCdsNotaCancelada;
  for (C->First(); !C->Eof(); C->Next()) {
    if (C->AsInteger("BDSESSAO") <= 0) continue;
    TTextoSQL w("INSERT INTO TMP_OKA_EMP_TCANC_INUT_TEMP (BDSESSAO, BDCHAVENFE, BDDATACANC, BDNOMEARQUIVO, BDMODELO, "
                "BDSERIE, BDNUMDOCINI, BDNUMDOCFIM, BDIDPULVO) VALUES (");
    w << C->AsInteger("BDSESSAO") << ", ";
    w.Literal(C->AsString("bdCHAVENFE")) << ", ";
    const Variant d = C->Value("bdDATACANC");
    if (d.IsNull()) w << "NULL";
    else w.Literal(FormatDateTime("yyyy-mm-dd hh:nn:ss", d.AsDateTime()));
    w << ", ";
    w.Literal(C->AsString("bdNOMEARQUIVO")) << ", " << C->AsInteger("bdMODELO") << ", ";
    w.Literal(C->AsString("bdSERIE")) << ", " << C->AsInteger("bdNUMDOCINI") << ", " << C->AsInteger("bdNUMDOCFIM")
                                      << ", " << C->AsInteger("BDIDPULVO") << ")";
    con.ExecSQL(w.Texto());
  }
  const int wSessaoCanc = LancamentoSaidaCancDAO ? LancamentoSaidaCancDAO->GetSessaoImp() : 0;
  const int wSessaoInut = LancamentoInutDAO ? LancamentoInutDAO->GetSessaoImp() : 0;
  std::unique_ptr<TStringList> wServidor =
      CancelarInutilizarLancamentosBD(this, tiXML, FLancamentoSaidaDAO->GetSessaoImp(), FCodEmp, wSessaoCanc, wSessaoInut);
  for (int s : {wSessaoCanc, wSessaoInut}) {
    TTextoSQL d("DELETE FROM TMP_OKA_EMP_TCANC_INUT_TEMP WHERE BDSESSAO = ");
    d << s;
    con.ExecSQL(d.Texto());
  }
  // The run's own findings already told what was not found.
  std::set<std::string> wDitas;
  for (int i = 0; i < wServidor->Count(); ++i) AddLogProcesso("Inconsistencia de saida: " + wServidor->Strings(i));
  for (TLancamentoSaidaMGR* M : {LancamentoSaidaCancDAO, LancamentoInutDAO}) {
    if (!M) continue;
    TTextoSQL q("SELECT * FROM ");
    q.Identificador(TDAOFactory::NomeTabelaSessao(M->GetTableNamePhysicist())) << " WHERE BDSESSAO = " << M->GetSessaoImp();
    M->CommandText(q.Texto());
  }
}

}  // namespace escrita
