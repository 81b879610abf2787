// The NF-e importer's cancellations, denials and voided ranges, and its import session and review
// hand-off: the run's cancelled keys and voided ranges are gathered in a work dataset; cancellations
// of entries are applied to the run's entries and listed for the stored ones; exits and voided
// ranges go to the server step through the connection's session table; what no side found is told
// once. Then the session's repeated documents are removed and the review is opened or handed over.

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/uClasses_YK.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uUtil_YKCancelamento.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uParcelasAutomaticasImportacao.h"
#include "import/nfe/uXMLImportNFe.h"

#include "entries/headers/uLancamentoServicoDB.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/uEditData.h"

#include <nlohmann/json.hpp>

namespace escrita {

namespace uXMLImportNFeCancelamento_ {

std::string TextoDoNo(const TXMLX_Node* prNode, std::string_view prNome) {
  return prNode ? Trim(prNode->GetNodeValueByName_Str(prNome)) : std::string();
}

// A date and time of the portal ("2024-03-05T10:00:00-03:00"; the zone is dropped).
TDateTime MomentoDoNo(const TXMLX_Node* prNode, std::string_view prNome) {
  const std::string t = TextoDoNo(prNode, prNome);
  if (t.size() < 10) return TDateTime();
  const int a = StrToIntDef(t.substr(0, 4), 0), m = StrToIntDef(t.substr(5, 2), 0), d = StrToIntDef(t.substr(8, 2), 0);
  if (a <= 0 || m < 1 || m > 12 || d < 1 || d > 31) return TDateTime();
  TDateTime r = EncodeDate(a, m, d);
  if (t.size() >= 19 && t[10] == 'T') {
    const int h = StrToIntDef(t.substr(11, 2), 0), n = StrToIntDef(t.substr(14, 2), 0), s = StrToIntDef(t.substr(17, 2), 0);
    r.Value += (h * 3600.0 + n * 60.0 + s) / 86400.0;
  }
  return r;
}

bool StatusDenegado(const std::string& prStatus) {
  static const std::set<std::string> c = {"110", "205", "233", "234", "301", "302"};
  return c.count(prStatus) > 0;
}

// Cancels the entries of company prCodEmp with the access key prChave that earlier packets of the
// run staged in the entries' session (the current packet's are in memory): situation 2, the
// cancellation's date, the value zeroed with prZera, and every installment of each, staged or still
// held by prParcelas. False when the session holds none (or the entries are not staged).
bool CancelaEntradasSessao(TLancamentoEntradaMGR* prEntradas, TMovParEntMGR* prParcelas, int prCodEmp,
                           const std::string& prChave, const Variant& prData, bool prZera) {
  if (!prEntradas || !prEntradas->GetHugeFileForTpIntegracao() || prEntradas->GetSessaoImp() <= 0) return false;
  TConexaoBanco& con = TConexaoBanco::Atual();
  const int wSessao = prEntradas->GetSessaoImp();
  auto wDoDocumento = [&](TTextoSQL& w) -> TTextoSQL& {
    w << " WHERE BDSESSAO = " << wSessao << " AND BDCODEMP = " << prCodEmp << " AND BDCHAVENFE = ";
    return w.Literal(TChaveNFE::SemSinais(prChave));
  };
  TTextoSQL q("SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVENT_TEMP");
  const auto wChaves = con.ConsultaSQL(wDoDocumento(q).Texto());
  if (wChaves.empty()) return false;
  TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVENT_TEMP SET BDCODSITNF = 2");
  if (!prData.IsNull()) {
    u << ", BDDATACANC = ";
    u.Data(prData.AsDateTime());
  }
  if (prZera) u << ", BDVALORNOTA = 0, BDDESCONTONOTA = 0";
  con.ExecSQL(wDoDocumento(u).Texto());
  for (const auto& l : wChaves) {
    const int wKey = l[0].AsInteger();
    // Its items and product lines zeroed as a stored entry's cancellation zeroes them.
    if (prZera) {
      const std::string wCond = " WHERE BDSESSAO = " + std::to_string(wSessao) + " AND BDCODEMP = " +
                                std::to_string(prCodEmp) + " AND BDCHAVE = " + std::to_string(wKey);
      con.ExecSQL("UPDATE TMP_OKA_EMP_TMOVENTITENS_TEMP SET " +
                  TLancamentoItemEntSaiMGR::ZeraValoresSQL("OKA_EMP_TMOVENTITENS") + wCond);
      con.ExecSQL("UPDATE TMP_OKA_EMP_TMOVPROENT_TEMP SET " + TOKA_EMP_TMOVPROPADRAOMGR::ZeraValoresSQL() + wCond);
    }
    TTextoSQL d("DELETE FROM TMP_OKA_EMP_TMOVENTPAR_TEMP WHERE BDSESSAO = ");
    d << wSessao << " AND BDCODEMP = " << prCodEmp << " AND BDCHAVE = " << wKey;
    con.ExecSQL(d.Texto());
    if (prParcelas)
      while (prParcelas->SearchKey("BDCODEMP;BDCHAVE", {Variant(prCodEmp), Variant(wKey)})) prParcelas->Delete();
  }
  return true;
}

// The item lines and the product lines of the document (company, key) the run holds in memory,
// zeroed as a stored document's cancellation zeroes them.
void ZeraLinhasDaNota(TLancamentoItemEntSaiMGR* prItens, int prCodEmp, int prChave) {
  if (!prItens) return;
  prItens->ZeraValores(prCodEmp, prChave);
  auto* P = dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(prItens->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"));
  if (!P) return;
  // The product lines of every item of the document: linked to the items, the object shows only
  // the current item's.
  const bool wSuspensa = P->GetLigacaoMestreSuspensa();
  P->SetLigacaoMestreSuspensa(true);
  P->ZeraValores(prCodEmp, prChave);
  P->SetLigacaoMestreSuspensa(wSuspensa);
}

// The headers a run holds in memory and, when they are staged in its import session, there too.
int QtdComSessao(TLancamentoPadraoMGR* prDAO) {
  if (!prDAO) return 0;
  if (!prDAO->GetHugeFileForTpIntegracao() || prDAO->GetSessaoImp() <= 0) return prDAO->RecordCount();
  TTextoSQL w("SELECT COUNT(*) FROM ");
  w.Identificador(prDAO->GetTableName()) << " WHERE BDSESSAO = " << prDAO->GetSessaoImp();
  return static_cast<int>(TConexaoBanco::Atual().ValorSQL(w.Texto()).AsInt64Def()) + prDAO->RecordCount();
}

}  // namespace uXMLImportNFeCancelamento_

using namespace uXMLImportNFeCancelamento_;

// ---- the work dataset ----------------------------------------------------------------------------

std::string TXMLImportNFe::ExtraiDadosNotaCancelada(const TXMLX_Node* prRaiz, bool prInutilizacao) {
  if (!FCdsNotaCancelada || !prRaiz) return "";
  std::string wChave, wSerie;
  TDateTime wMomento;
  int wModelo = 0, wIni = 0, wFim = 0;
  if (prInutilizacao) {
    const TXMLX_Node* inf = PesquisaNodeDoc(prRaiz, "infInut");
    if (!inf)
      if (const TXMLX_Node* i = PesquisaNodeDoc(prRaiz, "inutNFe")) inf = PesquisaNodeDoc(i, "infInut");
    AddLogProcesso(std::string("Nota inutilizada: ") + (inf ? "True" : "False"));
    if (!inf) return "";
    wChave = "INUT";
    wSerie = TextoDoNo(inf, "serie").substr(0, 6);
    wModelo = StrToIntDef(TextoDoNo(inf, "mod"), 0);
    wIni = StrToIntDef(TextoDoNo(inf, "nNFIni"), 0);
    wFim = StrToIntDef(TextoDoNo(inf, "nNFFin"), 0);
  } else {
    AddLogProcesso("Extraindo dados de cancelamento");
    // The event's parts (event, registration) are read from the document's root.
    while (prRaiz->FParentNode) prRaiz = prRaiz->FParentNode;
    if (const TXMLX_Node* c = PesquisaNodeDoc(prRaiz, "infCanc")) {
      wChave = TextoDoNo(c, "chNFe");
      wMomento = MomentoDoNo(c, "dhRecbto");
    }
    const TXMLX_Node* wCanc = PesquisaNodeDoc(prRaiz, "cancNFe");
    const TXMLX_Node* wRetCanc = PesquisaNodeDoc(prRaiz, "retCancNFe");
    if (const TXMLX_Node* c = wCanc ? PesquisaNodeDoc(wCanc, "infCanc") : nullptr) wChave = TextoDoNo(c, "chNFe");
    if (const TXMLX_Node* c = wRetCanc ? PesquisaNodeDoc(wRetCanc, "infCanc") : nullptr) wMomento = MomentoDoNo(c, "dhRecbto");
    const TXMLX_Node* wInf = nullptr;
    if (const TXMLX_Node* e = PesquisaNodeDoc(prRaiz, "evento")) wInf = PesquisaNodeDoc(e, "infEvento");
    if (!wInf && SameText(prRaiz->FTagName, "evento")) wInf = PesquisaNodeDoc(prRaiz, "infEvento");
    if (!wInf && !SameText(prRaiz->FTagName, "retEvento") && !SameText(prRaiz->FTagName, "retEventoNFCom")) {
      // The event itself, not its registration (which sits below retEvento).
      for (const TXMLX_Node* n : prRaiz->GetListNodes("infEvento"))
        if (!n->FParentNode || (!SameText(n->FParentNode->FTagName, "retEvento") &&
                                !SameText(n->FParentNode->FTagName, "retEventoNFCom"))) {
          wInf = n;
          break;
        }
    }
    if (!wInf && wRetCanc)
      if (const TXMLX_Node* r = PesquisaNodeDoc(wRetCanc, "retEnvEvento"))
        if (const TXMLX_Node* re = PesquisaNodeDoc(r, "retEvento")) wInf = PesquisaNodeDoc(re, "infEvento");
    if (!wInf && (SameText(prRaiz->FTagName, "retEvento") || SameText(prRaiz->FTagName, "retEventoNFCom")))
      wInf = PesquisaNodeDoc(prRaiz, "infEvento");
    if (wInf) {
      const std::string wTipo = TextoDoNo(wInf, "tpEvento");
      if (wTipo == "110111" || wTipo == "110112") {
        wChave = TextoDoNo(wInf, "chNFe");
        if (wChave.empty()) wChave = TextoDoNo(wInf, "chNFCom");
        wMomento = MomentoDoNo(wInf, "dhEvento");
        if (wMomento.Value <= 0) wMomento = MomentoDoNo(wInf, "dhRegEvento");
        // A registration the portal refused cancels nothing.
        const TXMLX_Node* wReg = nullptr;
        for (const TXMLX_Node* n : prRaiz->GetListNodes("infEvento"))
          if (n != wInf && !TextoDoNo(n, "cStat").empty()) wReg = n;
        if (!wReg && !TextoDoNo(wInf, "cStat").empty()) wReg = wInf;
        const std::string wStatus = TextoDoNo(wReg, "cStat");
        if (wReg && wStatus != "135" && wStatus != "136" && wStatus != "155") {
          Atencao("Cancelamento não aplicado: o evento da chave " + wChave + " do arquivo " + NomeSemPasta() +
                      " não foi registrado (situação " + wStatus + ").",
                  false, std::to_string(FIDPulvo), true, false);
          return "";
        }
      }
    }
    // A substituting NF3e cancels the note it substitutes.
    if (FNodeNF_InfNfe && SameText(FNodeNF_InfNfe->FTagName, "infNF3e"))
      if (const TXMLX_Node* g = GrupoDaNota("gSub")) {
        const TXMLX_Node* ide = GrupoDaNota("ide");
        if (TextoDoNo(ide, "finNF3e") == "2") {
          wChave = TextoDoNo(g, "chNF3e");
          wMomento = MomentoDoNo(ide, "dhEmi");
        }
      }
  }
  if (wChave.empty()) return "";
  const std::string wMascara = wChave == "INUT" ? wChave : TChaveNFE::GetMask(wChave);
  if (wChave != "INUT" && FCdsNotaCancelada->Locate("bdCHAVENFE", {Variant(wMascara)})) return "";
  AddLogProcesso("Chave NF-e cancelada: " + wMascara);
  TClientDataSet* C = FCdsNotaCancelada;
  C->Append();
  const bool wInut = wChave == "INUT";
  TLancamentoSaidaMGR* wSessao = wInut ? LancamentoInutDAO : LancamentoSaidaCancDAO;
  C->SetValue("BDSESSAO", Variant(wSessao ? wSessao->GetSessaoImp() : 0));
  C->SetValue("bdCHAVENFE", Variant(wMascara));
  if (!wInut && wMomento.Value > 0) C->SetValue("bdDATACANC", Variant(wMomento));
  C->SetValue("bdNOMEARQUIVO", Variant(NomeSemPasta().substr(0, 255)));
  if (wInut) {
    C->SetValue("bdMODELO", Variant(wModelo));
    C->SetValue("bdSERIE", Variant(wSerie));
    C->SetValue("bdNUMDOCINI", Variant(wIni));
    C->SetValue("bdNUMDOCFIM", Variant(wFim));
  }
  C->SetValue("BDIDPULVO", Variant(FIDPulvo));
  C->Post();
  return wInut ? "" : wMascara;
}

bool TXMLImportNFe::fVerificaNotaCancelada() {
  const char* wProt = "protNFe";
  if (FNodeNF_InfNfe && SameText(FNodeNF_InfNfe->FTagName, "infNF3e")) wProt = "protNF3e";
  else if (FNodeNF_InfNfe && SameText(FNodeNF_InfNfe->FTagName, "infNFCom")) wProt = "protNFCom";
  TXMLX_Node* wRaiz = FNodeNF_InfNfe;
  while (wRaiz && wRaiz->FParentNode) wRaiz = wRaiz->FParentNode;
  // The file loop found the document's first protocol already (a root that is one is not below itself).
  const bool wJaProcurado = wRaiz && wRaiz == FRaizDoProtNFe && wRaiz != FNodeNF_protNFe && SameText(wProt, "protNFe");
  const TXMLX_Node* p = wJaProcurado ? FNodeNF_protNFe : wRaiz ? PesquisaNodeDoc(wRaiz, wProt) : nullptr;
  const TXMLX_Node* inf = p ? PesquisaNodeDoc(p, "infProt") : nullptr;
  bool r = false;
  if (!inf || TextoDoNo(inf, "cStat").empty()) {
    r = ParGerDAO && ParGerDAO->GetAPENASPROTOCOLADA();
    if (r)
      Atencao("Nota não importada: nota " + GetNumeroNFe() +
                  " não é um documento protocolado. O parâmetro Importar somente XMLs de documentos protocolados "
                  "está ativo. (Configrações / Gerais...)",
              false, std::to_string(FIDPulvo), true, false);
  } else if (TextoDoNo(inf, "cStat") == "101" && !TextoDoNo(inf, "chNFe").empty() && FCdsNotaCancelada) {
    const std::string wChave = TChaveNFE::GetMask(TextoDoNo(inf, "chNFe"));
    TDateTime wMomento = MomentoDoNo(inf, "dhRecbto");
    if (wMomento.Value <= 0) wMomento = MomentoDoNo(FNodeNF_ide, "dhEmi");
    const int wSessao = LancamentoSaidaCancDAO ? LancamentoSaidaCancDAO->GetSessaoImp() : 0;
    TClientDataSet* C = FCdsNotaCancelada;
    C->Append();
    C->SetValue("BDSESSAO", Variant(wSessao));
    C->SetValue("bdCHAVENFE", Variant(wChave));
    if (wMomento.Value > 0) C->SetValue("bdDATACANC", Variant(wMomento));
    C->SetValue("bdNOMEARQUIVO", Variant(NomeSemPasta().substr(0, 255)));
    C->SetValue("BDIDPULVO", Variant(FIDPulvo));
    C->Post();
    r = ExisteNotaBase(wChave, FIDPulvo, true, Variant());
    AddLogProcesso("Nota cancelada, Chave NFE: " + wChave + ", Sessao: " + std::to_string(wSessao) +
                   ", Nota existente: " + (r ? "True" : "False"));
  }
  AddLogProcesso(std::string("fVerificaNotaCancelada: ") + (r ? "True" : "False"));
  return r;
}

int TXMLImportNFe::pVerificaNotaCancelada(bool prEntrada, TDateTime& prDataCanc) {
  (void)prEntrada;
  const TXMLX_Node* inf = PesquisaNodeDoc(FNodeNF_protNFe, "infProt");
  if (!FNodeNF_protNFe || !inf) return -1;
  const std::string t = TextoDoNo(inf, "cStat");
  if (t == "101") {
    prDataCanc = MomentoDoNo(inf, "dhRecbto");
    // Without its moment the cancellation is dated by the note's issue.
    if (prDataCanc.Value <= 0) prDataCanc = MomentoDoNo(FNodeNF_ide, "dhEmi");
    return 2;
  }
  if (StatusDenegado(t)) return 4;
  if (TextoDoNo(FNodeNF_ide, "finNFe") == "2") return 6;
  return -1;
}

void TXMLImportNFe::SetDadosNFInutilizadas(const TXMLX_Node* prRaiz) {
  const TXMLX_Node* inf = PesquisaNodeDoc(prRaiz, "infInut");
  if (!inf || !ImportacaoLancamentoSaida) return;
  const std::string wIni = TextoDoNo(inf, "nNFIni");
  if (FCodTer <= 0 || FCodNat <= 0) {
    Atencao("Nota inutilizada " + wIni +
                " não importada! É necessário preencher os campos CFOP e participante para importar notas inutilizadas.",
            false, std::to_string(FIDPulvo), true, false);
    return;
  }
  AddLogProcesso("Nota inutilizada");
  // The key is the request's ID without its "ID" (at most 44 characters).
  std::string wChave;
  TXMLX_Node* wRaiz = const_cast<TXMLX_Node*>(prRaiz);
  while (wRaiz->FParentNode) wRaiz = wRaiz->FParentNode;
  if (const TXMLX_Node* i = PesquisaNodeDoc(wRaiz, "inutNFe"))
    if (const TXMLX_Node* ii = PesquisaNodeDoc(i, "infInut"))
      if (const TXMLX_Node* id = ii->AttributeByName("Id"); id && id->FValue.size() > 2) wChave = id->FValue.substr(2, 44);
  // Only the company's own ranges.
  if (TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(TextoDoNo(inf, "CNPJ")) != FCNPJEmpresa) {
    Atencao("Nota não importada: nota " + wIni + " diferente do CNPJ da empresa " + "'" + FCNPJEmpresa + "'", false,
            std::to_string(FIDPulvo), true, false);
    return;
  }
  TTextoSQL w("SELECT T.BDNOMETER, UF.BDSIGLAUF FROM TTERCEIRO T LEFT OUTER JOIN TCIDADE C ON C.BDCODCID = T.BDCODCID "
              "LEFT OUTER JOIN TUF UF ON UF.BDCODUF = COALESCE(T.BDCODUF, C.BDCODUF) WHERE T.BDCODTER = ");
  w << FCodTer;
  const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
  TImportacaoLancamentoSaida* S = ImportacaoLancamentoSaida;
  CheckWriteLancamentoSaida(false, true);
  S->InicializaVariaveis();
  S->SetCodEmpLay(FCodEmp);
  S->SetCodTerLay(FCodTer);
  if (!l.empty()) {
    S->SetNomeTerLay(l[0][0].AsStringDef());
    S->SetUFTerLay(l[0][1].AsStringDef());
  }
  S->SetAltCodTerLay(0);
  const std::string wModelo = FIsNFCe ? "65" : TextoDoNo(inf, "mod");
  S->SetModeloLay(wModelo);
  S->SetCondPgtoLay(0);
  S->SetEmitenteLay(0);
  // The request's ID (41 digits) stands for the key; the header writer tells that it is no note's key.
  if (!wChave.empty()) S->SetChaveNFeLay(wChave);
  S->SetCodSitNFLay(5);
  const TDateTime d = MomentoDoNo(inf, "dhRecbto");
  S->SetDataEmissaoLay(d);
  if (d.Value > 0) S->SetRefLanLay(YearOf(GetDataIniPeriodo()) * 100 + MonthOf(GetDataIniPeriodo()));
  S->SetDataSaidaLay(d);
  S->SetEspecieLay(GetEspecieTabela(wModelo));
  S->SetSerieLay(TextoDoNo(inf, "serie"));
  S->SetNumDocIniLay(Variant(wIni));
  S->SetNumDocFimLay(Variant(TextoDoNo(inf, "nNFFin")));
  S->SetCodTipoLay(107);
  if (FIDPulvo > 0) S->SetIDPulvo(FIDPulvo);
  S->SetRegistro(false, false);
}

void TXMLImportNFe::DenegaNotas() {
  const TXMLX_Node* inf = PesquisaNodeDoc(FNodeNF_protNFe, "infProt");
  if (!inf || !StatusDenegado(TextoDoNo(inf, "cStat")) || !ParGerDAO || !ParGerDAO->GetZERANFCANCELADA()) return;
  TLancamentoPadraoMGR* H = FTipoNFe == tnEntrada ? static_cast<TLancamentoPadraoMGR*>(LancamentoEntradaDAO)
                                                  : static_cast<TLancamentoPadraoMGR*>(LancamentoSaidaDAO);
  if (!H || FChaveNota <= 0 || !H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNota)})) return;
  H->Edit();
  H->FN("BDVALORNOTA").SetAsCurrency(Currency());
  H->Post();
  ZeraLinhasDaNota(FTipoNFe == tnEntrada ? static_cast<TLancamentoItemEntSaiMGR*>(LancamentoItemEntradaDAO)
                                         : static_cast<TLancamentoItemEntSaiMGR*>(LancamentoItemSaidaDAO),
                   FCodEmp, FChaveNota);
}

bool TXMLImportNFe::ExisteNotaBase(const std::string& prChave, int prIDPulvo, bool prNaoAdiciona,
                                   const Variant& prDataCanc) {
  // Stored keys are digits only.
  TTextoSQL wCond(" FROM OKA_EMP_TMOVENT WHERE BDCODEMP = ");
  wCond << FCodEmp << " AND BDCHAVENFE = ";
  wCond.Literal(TChaveNFE::SemSinais(prChave));
  // Nearly every note is new: one query prepared once per run answers, the stored rows are read
  // only when there are.
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  if (!FConsultaNotaBase || &FConsultaNotaBase->Conexao() != &wCon)
    FConsultaNotaBase = std::make_unique<TConsultaPreparada>(
        wCon, "SELECT FIRST 1 1 FROM OKA_EMP_TMOVENT WHERE BDCODEMP = ? AND BDCHAVENFE = ?");
  std::vector<std::vector<Variant>> wAchadas;
  if (!FConsultaNotaBase->Consulta({Variant(FCodEmp), Variant(TChaveNFE::SemSinais(prChave))}, wAchadas)) {
    TTextoSQL wExiste("SELECT FIRST 1 1");
    wExiste << wCond;
    wAchadas = wCon.ConsultaSQL(wExiste.Texto());
  }
  if (wAchadas.empty()) return false;
  TTextoSQL w("SELECT *");
  w << wCond;
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(this));
  q->CommandText(w.Texto());
  if (q->Eof()) return false;
  if (prNaoAdiciona || !LancamentoEntradaCancDAO) return true;
  TLancamentoEntradaMGR* C = LancamentoEntradaCancDAO;
  for (q->First(); !q->Eof(); q->Next()) {
    const int wEmp = q->FN("BDCODEMP").AsInteger(), wChave = q->FN("BDCHAVE").AsInteger();
    if (C->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)})) continue;
    C->Append();
    for (const char* f : {"BDCODEMP", "BDCHAVE", "BDCODTER", "BDNUMDOCINI", "BDNUMDOCFIM", "BDMODELO", "BDESPECIE",
                          "BDSERIE", "BDDATAEMISSAO", "BDCHAVENFE", "BDVALORNOTA"})
      if (C->FindField(f) && q->FindField(f)) C->FN(f).SetAsVariant(q->FN(f).AsVariant());
    if (C->FindField("BDIDPULVO")) C->FN("BDIDPULVO").SetAsInteger(prIDPulvo);
    if (!prDataCanc.IsNull()) C->FN("BDDATACANC").SetAsVariant(prDataCanc);
    C->Post();
  }
  return true;
}

bool TXMLImportNFe::ExisteSaidaBase(const std::string& prChave) {
  TTextoSQL q("SELECT FIRST 1 1 FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = ");
  q << FCodEmp << " AND BDCHAVENFE = ";
  q.Literal(TChaveNFE::SemSinais(prChave));
  return !TConexaoBanco::Atual().ConsultaSQL(q.Texto()).empty();
}

bool TXMLImportNFe::ExisteNotaSemChave(const std::string& prChave, bool prSaida) {
  const std::string k = TChaveNFE::SemSinais(prChave);
  // Model, series and number are read from the key as numbers.
  if (k.size() != 44 || !TChaveNFE::CamposNumericos(k)) return false;
  const std::string wEmitente = k.substr(6, 14);
  // Asked for every note of a run: prepared once, with the note's values as parameters.
  std::string wSQL = std::string("SELECT FIRST 1 1 FROM ") + (prSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT") +
                     " L LEFT JOIN TTERCEIRO T ON T.BDCODTER = L.BDCODTER WHERE L.BDCODEMP = ? AND "
                     "COALESCE(TRIM(L.BDCHAVENFE), '') = '' AND L.BDMODELO = ? AND L.BDNUMDOCINI = ? AND "
                     "COALESCE(TRIM(L.BDSERIE), '') = ?";
  const int wModelo = std::stoi(k.substr(20, 2));
  const long long wNumero = std::stoll(k.substr(25, 9));
  const std::string wSerie = std::to_string(std::stoi(k.substr(22, 3)));
  std::vector<Variant> wValores{Variant(FCodEmp), Variant(wModelo), Variant(std::to_string(wNumero)), Variant(wSerie)};
  // The issuer: the company for its own notes, else the participant.
  const bool wDeTerceiro = wEmitente != FCNPJEmpresa;
  if (wDeTerceiro) {
    wSQL += " AND T.BDCGCTER = ?";
    wValores.emplace_back(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wEmitente));
  }
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  if (!wCon.ConsultaRepetida(wSQL, wValores).empty()) return true;
  // An entry stored without participant (its supplier's CNPJ was in no registry then) keeps no
  // document of the issuer: it is the note's when it has the note's day of issue.
  return !prSaida && wDeTerceiro &&
         FEntradasSemParticipante.Gravada(wCon, FCodEmp, wModelo, wSerie, wNumero, DataEmissaoNota(), true);
}

std::vector<std::string> TXMLImportNFe::GetDadosNotasCanceladas() {
  std::set<std::string> wMensagens;
  if (!FCdsNotaCancelada) return {};
  TClientDataSet* C = FCdsNotaCancelada;
  AddLogProcesso("Notas canceladas FCdsNotaCancelada: " + std::to_string(C->RecordCount()));
  const bool wZera = ParGerDAO && ParGerDAO->GetZERANFCANCELADA();
  TConexaoBanco& con = TConexaoBanco::Atual();
  for (C->First(); !C->Eof(); C->Next()) {
    const std::string wChave = C->AsString("bdCHAVENFE");
    const Variant wData = C->Value("bdDATACANC");
    const std::string wArquivo = C->AsString("bdNOMEARQUIVO").substr(0, 100);
    if (wChave != "INUT") {
      // An exit's cancellation is the server step's.
      const std::string wDigitos = TChaveNFE::SemSinais(wChave);
      bool wSaida = LancamentoSaidaDAO &&
                    LancamentoSaidaDAO->SearchKey("BDCODEMP;BDCHAVENFE", {Variant(FCodEmp), Variant(wDigitos)});
      if (!wSaida) {
        TTextoSQL w(" SELECT BDCODEMP FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = ");
        w << FCodEmp << "   AND BDCHAVENFE = ";
        w.Literal(wDigitos);
        w << " UNION ALL  SELECT BDCODEMP FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDCODEMP = " << FCodEmp
          << "   AND BDCHAVENFE = ";
        w.Literal(wDigitos);
        wSaida = !con.ConsultaSQL(w.Texto()).empty();
      }
      if (wSaida) {
        // The server cancels the exit; the service entries of a conjugated exit of the run go with it.
        CancelaServicosVinculados(FCodEmp, wChave, wData, wZera);
        continue;
      }
    }
    // Each row is found or not on its own.
    bool wAchou = wChave != "INUT" && ExisteNotaBase(wChave, C->AsInteger("BDIDPULVO"), false, wData);
    if (wChave != "INUT" && LancamentoEntradaDAO &&
        LancamentoEntradaDAO->SearchKey("BDCODEMP;BDCHAVENFE", {Variant(FCodEmp), Variant(TChaveNFE::SemSinais(wChave))})) {
      TLancamentoEntradaMGR* E = LancamentoEntradaDAO;
      AddLogProcesso("Cancelando nota de entrada: " + wChave);
      const int wEmp = E->FN("BDCODEMP").AsInteger(), wKey = E->FN("BDCHAVE").AsInteger();
      E->Edit();
      E->FN("BDCODSITNF").SetAsInteger(2);
      if (!wData.IsNull()) E->FN("BDDATACANC").SetAsVariant(wData);
      if (wZera) {
        E->FN("BDVALORNOTA").SetAsCurrency(Currency());
        if (TField* d = E->FindField("BDDESCONTONOTA")) d->SetAsCurrency(Currency());
      }
      E->Post();
      wAchou = true;
      // Its items and product lines zeroed as a stored entry's cancellation zeroes them.
      if (wZera) ZeraLinhasDaNota(LancamentoItemEntradaDAO, wEmp, wKey);
      // Every installment of the cancelled entry goes (the pass may run twice).
      if (MovParEntDAO)
        while (MovParEntDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wKey)})) MovParEntDAO->Delete();
      AddLogProcesso(std::string("Zerando os valores da nota de entrada: ") + (wZera ? "True" : "False"));
    }
    // Entries of earlier packets of the run wait in its session: cancelled there.
    if (wChave != "INUT" &&
        CancelaEntradasSessao(LancamentoEntradaDAO, MovParEntDAO, FCodEmp, wChave, wData, wZera)) {
      AddLogProcesso("Cancelando nota de entrada da sessão: " + wChave);
      wAchou = true;
    }
    // The service entries of a conjugated entry of the run go with it.
    if (wChave != "INUT" && wAchou) CancelaServicosVinculados(FCodEmp, wChave, wData, wZera);
    if (wAchou) continue;
    if (wChave == "INUT")
      wMensagens.insert("Nota de inutilização não encontrada. Arquivo: '" + wArquivo + "'");
    else if (FSomenteLeitura)
      wMensagens.insert(": Nota de cancelamento com chave NFe não localizada.");
    else
      wMensagens.insert("Arquivo '" + wArquivo + "', Chave '" + wChave + "': Nota de cancelamento com chave NFe não localizada.");
  }
  return {wMensagens.begin(), wMensagens.end()};
}

void TXMLImportNFe::CancelarInutilizarLancamentos() {
  if (!FCdsNotaCancelada || !LancamentoSaidaDAO) return;
  TConexaoBanco& con = TConexaoBanco::Atual();
  TClientDataSet* C = FCdsNotaCancelada;
  int wQtd = 0;
  for (C->First(); !C->Eof(); C->Next()) {
    if (C->AsInteger("BDSESSAO") <= 0) continue;
    ++wQtd;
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
    // A row the database refuses stops the step: the server would work on an incomplete list.
    con.ExecSQL(w.Texto());
  }
  AddLogProcesso("Notas canceladas TMP_OKA_EMP_TCANC_INUT_TEMP: " + std::to_string(wQtd));
  const int wSessaoCanc = LancamentoSaidaCancDAO ? LancamentoSaidaCancDAO->GetSessaoImp() : 0;
  const int wSessaoInut = LancamentoInutDAO ? LancamentoInutDAO->GetSessaoImp() : 0;
  AddLogProcesso("Notas canceladas FLancamentoSaidaCancDAO: " +
                 std::to_string(LancamentoSaidaCancDAO ? LancamentoSaidaCancDAO->RecordCount() : 0) +
                 ", Sessao: " + std::to_string(wSessaoCanc));
  AddLogProcesso("Notas canceladas FLancamentoInutDAO: " +
                 std::to_string(LancamentoInutDAO ? LancamentoInutDAO->RecordCount() : 0) + ", Sessao: " +
                 std::to_string(wSessaoInut));
  std::unique_ptr<TStringList> wServidor =
      CancelarInutilizarLancamentosBD(this, tiXML, LancamentoSaidaDAO->GetSessaoImp(), FCodEmp, wSessaoCanc, wSessaoInut);
  for (int s : {wSessaoCanc, wSessaoInut}) {
    TTextoSQL d("DELETE FROM TMP_OKA_EMP_TCANC_INUT_TEMP WHERE BDSESSAO = ");
    d << s;
    con.ExecSQL(d.Texto());
  }
  const std::vector<std::string> wEntradas = GetDadosNotasCanceladas();
  // What neither side found is told once.
  std::set<std::string> wDitas;
  for (int i = 0; i < wServidor->Count(); ++i) {
    const std::string& m = wServidor->Strings(i);
    AddLogProcesso("Inconsistencia de saida: " + m);
    if (std::find(wEntradas.begin(), wEntradas.end(), m) != wEntradas.end() && wDitas.insert(m).second)
      Atencao(m, false, "", false, false);
  }
  for (const std::string& m : wEntradas) AddLogProcesso("Inconsistencia de entrada: " + m);
  // The cancelled and voided exits staged by the server, for the review.
  for (TLancamentoSaidaMGR* M : {LancamentoSaidaCancDAO, LancamentoInutDAO}) {
    if (!M) continue;
    TTextoSQL q("SELECT * FROM ");
    q.Identificador(TDAOFactory::NomeTabelaSessao(M->GetTableNamePhysicist())) << " WHERE BDSESSAO = " << M->GetSessaoImp();
    M->CommandText(q.Texto());
    AddLogProcesso(std::string(M == LancamentoSaidaCancDAO ? "Notas canceladas FLancamentoSaidaCancDAO após select: "
                                                           : "Notas canceladas FLancamentoInutDAO após select: ") +
                   std::to_string(M->RecordCount()) + ", Sessao: " + std::to_string(M->GetSessaoImp()));
  }
}

void TXMLImportNFe::GeraParcelasAutomaticas() {
  if (!FLancaParcelaAuto || FSomenteLeitura) return;
  AddLogPulvo("Iniciando parcelamento automático");
  TParcelasAutomaticasImportacao p;
  p.CodEmp = FCodEmp;
  p.LancaParcelaAuto = FLancaParcelaAuto;
  p.ManterParcelas = FManterParcelas;
  p.EscritorEntradas = ImportacaoLancamentoEntrada;
  p.Entradas = LancamentoEntradaDAO;
  p.EscritorSaidas = ImportacaoLancamentoSaida;
  p.TemSaidas = LancamentoSaidaDAO != nullptr;
  p.Status = FStatus;
  p.Gera();
  AddLogPulvo("Finalizou parcelamento automático");
}

void TXMLImportNFe::SetDadosFinais() {
  if (FSomenteLeitura || !FCriaNodos) return;
  CancelarInutilizarLancamentos();
  FinalizaComplementos();
  FinalizaC177();
  FinalizaObservacoes();
  CriaLancamentosSimplesNacional();
  BeforeAtualizarTabelasTemporarias();
}

// ---- import session and review ------------------------------------------------------------------

void TXMLImportNFe::BeforeAtualizarTabelasTemporarias() {
  TConexaoBanco& con = TConexaoBanco::Atual();
  auto Elimina = [&](TLancamentoPadraoMGR* prDAO, TTextoSQL::TTrecho prTipo) {
    if (!prDAO || !prDAO->GetHugeFileForTpIntegracao() || prDAO->GetSessaoImp() <= 0) return;
    TTextoSQL w("EXECUTE PROCEDURE SP_ELIMINA_DUPLICIDADE_IMP(");
    w << prDAO->GetSessaoImp() << ", " << prTipo << ", 'FALSE')";
    con.ExecSQL(w.Texto());
  };
  Elimina(LancamentoSaidaDAO, "'SAI'");
  Elimina(LancamentoEntradaDAO, "'ENT'");
}

bool TXMLImportNFe::ExisteRegistroParaImportar() {
  BuscarDadosC113NFE();
  auto Qtd = [](TDAOFactory* d) { return d ? d->RecordCount() : 0; };
  const int wSaidas = QtdComSessao(LancamentoSaidaDAO), wSaidasCanc = Qtd(LancamentoSaidaCancDAO),
            wInut = Qtd(LancamentoInutDAO), wEntradas = QtdComSessao(LancamentoEntradaDAO);
  // The participants manager also holds the registered ones: only those it staged count.
  const bool r = (TerceiroDAO && TerceiroDAO->GetQtdPendentes() > 0) || wEntradas > 0 || Qtd(LancamentoEntradaCancDAO) > 0 ||
                 wSaidas > 0 || wSaidasCanc > 0 || wInut > 0 || Qtd(LancamentoServicoDAO) > 0;
  AddLogProcesso("Quantidade LancamentoEntradaDAO: " + std::to_string(wEntradas));
  AddLogProcesso("Quantidade LancamentoEntradaCancDAO: " + std::to_string(Qtd(LancamentoEntradaCancDAO)));
  AddLogProcesso("Quantidade LancamentoSaidaDAO: " + std::to_string(wSaidas));
  AddLogProcesso("Quantidade LancamentoSaidaCancDAO: " + std::to_string(wSaidasCanc));
  AddLogProcesso("Quantidade LancamentoInutDAO: " + std::to_string(wInut));
  return r;
}

std::vector<TDAOFactory*> TXMLImportNFe::PreencheListaDao() {
  std::vector<TDAOFactory*> r;
  if (TerceiroDAO) r.push_back(TerceiroDAO);
  if (UnidadeMedidaDAO && !UnidadeMedidaDAO->IsEmpty()) r.push_back(UnidadeMedidaDAO);
  if (ProdutoDAO && !ProdutoDAO->IsEmpty()) r.push_back(ProdutoDAO);
  // The registry of complementary information, staged in its session (merged by the confirmation).
  if (CadInfComDAO && FImportacaoInfComplementar && FImportacaoInfComplementar->GetOrdemInfCom() > 0)
    r.push_back(CadInfComDAO);
  // Entries staged in their session are shown even when the last packet went there too.
  if (QtdComSessao(LancamentoEntradaDAO) > 0) r.push_back(LancamentoEntradaDAO);
  if (LancamentoEntradaCancDAO && !LancamentoEntradaCancDAO->IsEmpty()) r.push_back(LancamentoEntradaCancDAO);
  // The exits sit in their session (flushed): always shown, the review reads the session.
  if (LancamentoSaidaDAO) r.push_back(LancamentoSaidaDAO);
  if (LancamentoSaidaCancDAO && !LancamentoSaidaCancDAO->IsEmpty()) r.push_back(LancamentoSaidaCancDAO);
  if (LancamentoInutDAO && !LancamentoInutDAO->IsEmpty()) r.push_back(LancamentoInutDAO);
  // Service entries of conjugated notes, after the goods they link to.
  if (LancamentoServicoDAO && !LancamentoServicoDAO->IsEmpty()) r.push_back(LancamentoServicoDAO);
  return r;
}

void TXMLImportNFe::ChamaProcessoTreeView() {
  if (FTipoImportacaoAutomatica != tiaPulvo && FTipoImportacaoAutomatica != tiaTrovo && FStatus) FStatus->Finalize();
  const std::vector<TDAOFactory*> wLista = PreencheListaDao();
  std::vector<TComponent*> wDAOs(wLista.begin(), wLista.end());
  auto* wArquivos = new TStringList();
  std::unique_ptr<TStringList> wDonoArquivos(wArquivos);
  for (const auto& a : FListaArquivos) wArquivos->Add(a.FCaminho);
  // Eleven slots: company, -, start date, end date, -, inconsistencies, countries, cities, the
  // importer, -, files. The company goes as its code (no company edit here).
  const TObjetoTela Vazio(static_cast<TComponent*>(nullptr));
  std::vector<TObjetoTela> wObjetos = {TObjetoTela::Inteiro(FCodEmp), Vazio, TObjetoTela(FEditDataIni),
                                       TObjetoTela(FEditDataFin), Vazio, TObjetoTela(GetInconsistenciasKVT()),
                                       Vazio, Vazio, TObjetoTela(this), Vazio,
                                       TObjetoTela(wArquivos)};
  TComponent* wDono = Owner() && Owner()->Owner() ? Owner()->Owner() : Owner();
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoNFeTreeView", wDono, wDAOs, wObjetos,
                                              wDAOs.empty() ? nullptr : wDAOs.front());
}

}  // namespace escrita
