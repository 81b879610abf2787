/*
 * Manages the per-CFOP lines of a reading, from their composition to their checks and Simples
 * Nacional rows. CreateMgr decides which companions exist: an import gets accounting, link and
 * E115 managers, while editing and table-bound reading get cost centres and apportionment. The
 * checks start from the header's verdict, test the nature and the Simples Nacional bases, and in
 * an import lead a consistent line on to its accounting. They depend on SetDAONaturezaExistentes
 * having been called, or the nature test is skipped. InsertSimplesNacional walks the loaded lines
 * and writes missing rows by direct SQL, and SetDados only gathers lines in memory.
 */
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "redz/uVinculoE115RedZ.h"
#include "redz/uOKA_EMP_TREDZC425PADRAODBMGR.h"
#include "redz/uOKA_EMP_TREDZDB.h"
#include "redz/uOKA_EMP_TREDZSNDBMGR.h"
#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"

namespace escrita {

TOKA_EMP_TREDZVARCFOPMGR* TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                              TTypePost prTypePost, bool prHugeFileForTpIntegracao) {
  // prIntegracao outranks the other modes: it alone allows the session table, and it turns off
  // in-memory numbering of BDORDEMVARCFOP even when prCad or tpMemory is given.
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  const bool wMemoria = !prIntegracao && (prCad || prTypePost == tpMemory);
  auto* w = CriaMgrTabela<TOKA_EMP_TREDZVARCFOPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TREDZVARCFOP", prCad, prIntegracao, wHuge, wMemoria ? "BDORDEMVARCFOP" : "",
                             "TBOKA_EMP_TREDZVARCFOP"));
  if (prCad && !prIntegracao) w->SetCarregaTodosRegistrosCadastro(true);
  w->SetTipoAgregacaoTreeView(2);
  w->Criar_Contabilizacao(100);
  // The Simples Nacional rows of the lines, on the same tables (session or real) as the lines.
  w->AddAggregateDAO(TOKA_EMP_TREDZSNMGR::CreateMgr(w, prCad, prIntegracao, wHuge));
  // Companions that hold rows of their own: owned by the manager, never posted as its children.
  auto wAvulso = [w](TDAOFactory* prDAO) {
    // Each companion is created with w as its owner, so leaving the aggregate list changes only
    // how it takes part in posting, not who frees it.
    w->RemoveAggregateDAO(prDAO);
    return prDAO;
  };
  // Three compositions follow: an import, then editing or table-bound reading, and last a
  // read-only in-memory manager, which gets neither accounting nor cost centres.
  if (prIntegracao) {
    // The import's accounting: postings, their links to the lines, account updates (positions 0 to
    // 2 of the on-line list); 3 and 4 the E115 values and their links.
    w->FLancamentoOnline = static_cast<TLancamentoOnlineMGR*>(wAvulso(CriaMgrTabela<TLancamentoOnlineMGR>(
        w, LigacaoTabela("QNAB_EMPRESAS_TLAN", false, true, false, "", "TBLancamentoOnlineSAI"))));
    w->FTOL_OKA_EMP_TREDZVARCFOP =
        static_cast<TTOL_OKA_EMP_TREDZVARCFOPMGR*>(wAvulso(TTOL_OKA_EMP_TREDZVARCFOPMGR::CreateMgr(w, prCad, true)));
    const TLigacaoTabela l = LigacaoTabela("TOL_UPDATE_CONTA", prCad, true);
    w->FTOL_UPDATE_CONTA =
        wAvulso(TDAOFactory::Create(w, l.DataModule, "TBTOL_UPDATE_CONTA", l.Tabela, 0, l.TypePost, l.OrderField));
    // Sized before the indexed writes below; the E115 positions stay null until their managers are
    // created further down.
    w->FListaDAOOnLine.resize(5, nullptr);
    w->FListaDAOOnLine[cOnlineLancamentos] = w->FLancamentoOnline;
    w->FListaDAOOnLine[cOnlineVinculos] = w->FTOL_OKA_EMP_TREDZVARCFOP;
    w->FListaDAOOnLine[cOnlineUpdateConta] = w->FTOL_UPDATE_CONTA;
    // Unlike its neighbours this one does not pass through wAvulso, so it is not taken out of the
    // aggregates here.
    w->FOKA_EMP_TMOVCCPADRAO = TOKA_EMP_TMOVCCREDZMGR::CreateMgr(w);
    // The E115 values generated from the lines, and their links to the lines.
    w->FOKA_EMP_TAJUICMSE115DAO =
        static_cast<TOKA_EMP_TAJUICMSE115MGR*>(wAvulso(TOKA_EMP_TAJUICMSE115MGR::CreateMGR(w, prCad, true, false)));
    w->FTOL_OKA_EMP_TREDZE115DAO =
        static_cast<TTOL_OKA_EMP_TREDZE115MGR*>(wAvulso(GetVinculoE115RedZ(w, prCad, true)));
    w->FListaDAOOnLine[cOnlineE115] = w->FOKA_EMP_TAJUICMSE115DAO;
    w->FListaDAOOnLine[cOnlineTolE115] = w->FTOL_OKA_EMP_TREDZE115DAO;
  } else if (prCad || prTypePost != tpMemory) {
    // Editing, or read-only bound to the table: cost centres and apportionment of the lines.
    w->FOKA_EMP_TMOVCCPADRAO = TOKA_EMP_TMOVCCREDZMGR::CreateMgr(w);
    // Apportionment is created only in this branch, so an import has none from here. It receives
    // the connection of the lines' manager explicitly.
    w->FOKA_EMP_TMOVRATPADRAO = TOKA_EMP_TMOVRATREDZVARCFOPMGR::CreateMgr(w, w->Conexao());
  }
  w->SetFieldsContainerName("FCVarCFOPRedZ");
  return w;
}

TOKA_EMP_TREDZVARCFOPMGR::~TOKA_EMP_TREDZVARCFOPMGR() {
  // Shared through the consultation list: dropped, never freed.
  FDAONaturezaOperacao = nullptr;
}

bool TOKA_EMP_TREDZVARCFOPMGR::Inicializa() {
  TOKA_EMP_TREDZVARCFOP::Inicializa();
  // Drops the nature list, so SetDAONaturezaExistentes has to be called after this for the CFOP
  // test to run.
  FDAONaturezaOperacao = nullptr;
  FDadosTempCFOP.reset();
  FLancOnLineInconsistente = false;
  FCabecalhoInconsistente = false;
  FValidandoLancamento = false;
  FShowScreen = false;
  FValorLiquido = Currency();
  FDaoNatOp = nullptr;
  FDAOFactorySN = nullptr;
  FGridCadMemory = nullptr;
  FCODEMP_MGR = FCHAVE_MGR = nullptr;
  FEditCODNATOP = FEditDATAREDZ = FVlrContab = nullptr;
  FDAOPai = nullptr;
  FInconsistencias = nullptr;
  // Accounting of the lines is on by default; a caller that does not want it must turn it off
  // after initialisation.
  FContabilizaCFOP = true;
  FLancamentoManual = false;
  FChaveRedZ = 0;
  FChaveSeqQNAB = 1;
  FDescontoRedz = Currency();
  FRecontabilizando = false;
  return true;
}

void TOKA_EMP_TREDZVARCFOPMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  // Each line starts from its reading's verdict: a line's own messages never block the next line.
  FLancOnLineInconsistente = FCabecalhoInconsistente;
  ChecaLinha(prLista);
  // A consistent line of an import accounts its reading (once per reading).
  if (!FLancOnLineInconsistente && FTypePost == tpIntegracao) GetInsertsOnline();
}

void TOKA_EMP_TREDZVARCFOPMGR::ChecaLinha(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TREDZVARCFOP::GetInconsistenciaRegistroDAO(prLista);
  const std::string wInicio = "Redução Z chave: " + NumeroMensagemRedZ(GetCHAVE()) +
                              ", Lançamento de várias CFOP´s da ordem: " + NumeroMensagemRedZ(GetORDEMVARCFOP());
  // The key of the current line goes with each message, so the message can be tied to its row.
  TListaPK wPK = GetObjListaPK();
  // Adding a message and raising the flag are kept in one place, so no warning of this check can
  // leave the line eligible for accounting.
  auto wAdd = [&](const std::string& prFim) {
    prLista->Add_Atencao(wInicio + prFim, false, &wPK);
    FLancOnLineInconsistente = true;
  };
  // Without a nature list the test is skipped and not failed. With one, a code of 0, which is also
  // what a null column gives, a missing inner list or an unknown code each produce the message.
  if (FDAONaturezaOperacao != nullptr) {
    TNaturezaOperacaoMGR* wExistentes = FDAONaturezaOperacao->GetDAONaturezaOperacaoExistentes();
    const int wNat = GetCODNAT();
    if (wNat == 0 || wExistentes == nullptr || !wExistentes->SearchKey("BDCODNAT", {Variant(wNat)}))
      wAdd(": CFOP não cadastrada na base!");
  }
  // The Simples Nacional bases of the line are an aggregate of their own; a manager composed without
  // it is a programming fault, told once per check and never allowed to stop an unattended run.
  TOKA_EMP_TREDZSNMGR* wSN = nullptr;
  // Found by dataset name and then checked by cast, so renaming the dataset in the Simples
  // Nacional manager would make this search come back empty.
  for (TDAOFactory* a : GetAggregates())
    if (SameText(a->GetDataSetName(), "TBOKA_EMP_TREDZSN")) wSN = dynamic_cast<TOKA_EMP_TREDZSNMGR*>(a);
  if (wSN == nullptr) {
    // The dialog can raise EInformativo when nobody is there to answer; swallowing it lets the run
    // go on. The line is not marked inconsistent for this, and the Simples Nacional tests are
    // skipped.
    try {
      MessageDlgKVT("Programador.: Faltou setar o agregado do simples nacional!", mtWarning, {mbOK}, 0);
    } catch (const EInformativo&) {
    }
    return;
  }
  const int wEmp = GetCODEMP();
  const int wNat = GetCODNAT();
  // Lines outside the Simples Nacional parametrisation end here, so the sum and configuration
  // tests below never concern them.
  if (!wSN->GetParametrizadoEnqFedSimplesNacional(wEmp, wNat)) return;
  // Only the rows of this line count, whatever else the aggregate holds (a session holds every
  // line's rows).
  Currency wSoma;
  // An inactive aggregate leaves the sum at 0, so a parametrised line with an accounting value
  // then gets the mismatch message.
  if (wSN->Active()) {
    const int wChave = GetCHAVE();
    const int wOrdem = GetORDEMVARCFOP();
    // The scan moves the aggregate's cursor and leaves it after the last row.
    for (wSN->First(); !wSN->Eof(); wSN->Next())
      if (wSN->FieldByName("BDCODEMP").AsInteger() == wEmp && wSN->FieldByName("BDCHAVE").AsInteger() == wChave &&
          wSN->FieldByName("BDORDEMVARCFOP").AsInteger() == wOrdem)
        wSoma += wSN->FieldByName("BDVLRBASE").AsCurrency();
  }
  // Both sides are rounded to cents before comparing. A line of 100.00 with bases 60.00 and 40.00
  // passes; with 60.00 and 39.99 it is reported.
  if (RoundCurrency(wSoma, 2) != RoundCurrency(Currency(GetVLRCONTAB()), 2))
    wAdd(": valor da base do simples nacional não confere com o valor contábil!");
  // A matching sum is not enough: the nature must also have a configuration marked as
  // preponderant. Both messages can be given for the same line.
  TOKA_BASE_TNATOPCONFSNMGR* wConf = wSN->GetDAOConfNatOpeSNExistentes();
  if (wConf == nullptr || !wConf->Active() ||
      !wConf->SearchKey("BDCODNAT;BDPREPONDERANTE", {Variant(wNat), Variant(std::string("TRUE"))}))
    wAdd(": natureza de operação não está parametrizada com as bases do simples nacional!");
}

// Writes one Simples Nacional row for each loaded line that has a usable configuration and no row
// yet, and returns how many were written. It moves this manager's cursor and leaves it after the
// last line.
int TOKA_EMP_TREDZVARCFOPMGR::InsertSimplesNacional(TEdit_Codigo_Search_KVT* prEditEmp) {
  auto* wSN = dynamic_cast<TOKA_EMP_TREDZSNMGR*>(GetDaoAgregado("TOKA_EMP_TREDZSNMGR"));
  // Gives 0 when the aggregate is absent or no lines are loaded, the same answer as when there was
  // nothing to write.
  if (wSN == nullptr || !Active() || IsEmpty()) return 0;
  // Both lookup managers are created on first use and kept in fields, so later calls reuse them;
  // this manager is their owner.
  if (FDaoNatOp == nullptr) FDaoNatOp = TNaturezaOperacaoMGR::CreateMGR(this, false);
  if (FDAOFactorySN == nullptr) FDAOFactorySN = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(this, false, false);
  const std::string wAtividades = TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(prEditEmp, TDateTime());
  const std::string wTabela = wSN->GetTableName();
  const bool wSessao = wSN->GetHugeFileForTpIntegracao();
  // No nature is loaded yet. Configurations are read again only when the nature differs from the
  // previous line's: natures A, A, B cost two loads, while A, B, A cost three.
  int wNatCarregada = -1;
  int wEscritas = 0;
  for (First(); !Eof(); Next()) {
    const int wEmp = GetCODEMP();
    const int wChave = GetCHAVE();
    const int wOrdem = GetORDEMVARCFOP();
    const int wNat = GetCODNAT();
    if (wNat != wNatCarregada) {
      TOKA_BASE_TNATOPCONFSNMGR::SetDaoFactorySN(FDAOFactorySN, std::to_string(wNat), wAtividades, prEditEmp);
      wNatCarregada = wNat;
    }
    FDaoNatOp->SelectNaturezaOperacao(wNat);
    if (FDaoNatOp->IsEmpty()) continue;
    // The column is looked up with FindField, so a result set without it counts as a nature that
    // is not excluded.
    if (TField* f = FDaoNatOp->FindField("BDNAOLEVARSN"); f && f->AsBoolean()) continue;
    if (FDAOFactorySN->IsEmpty()) continue;
    // A single configuration is taken whether or not it is marked preponderant; with several, only
    // the marked one serves, and a line without it is skipped. The search also places the cursor
    // that the INSERT reads from, so it is repeated for each line even when the nature was not
    // reloaded.
    if (FDAOFactorySN->RecordCount() == 1)
      FDAOFactorySN->First();
    else if (!FDAOFactorySN->SearchKey("BDCODNAT;BDPREPONDERANTE", {Variant(wNat), Variant(std::string("TRUE"))}))
      continue;
    // A row the manager holds or the table already has (of this session, when staged) stays.
    if (wSN->Active() &&
        wSN->SearchKey("BDCODEMP;BDCHAVE;BDORDEMVARCFOP", {Variant(wEmp), Variant(wChave), Variant(wOrdem)}))
      continue;
    std::string wOnde = " WHERE BDCODEMP = " + std::to_string(wEmp) + " AND BDCHAVE = " + std::to_string(wChave) +
                        " AND BDORDEMVARCFOP = " + std::to_string(wOrdem);
    if (wSessao) wOnde += " AND BDSESSAO = " + std::to_string(wSN->GetSessaoImp());
    // The rows below are inserted by SQL and do not enter the loaded aggregate, so this count is
    // what stops a second call from writing the same line again.
    if (Conexao().ValorSQL("SELECT COUNT(*) FROM " + wTabela + wOnde).AsInt64Def() > 0) continue;

    // Reads the row on which the configuration cursor stands at the moment of the call, so nothing
    // may move that cursor before the INSERT text is complete.
    auto c = [&](const char* prCampo) { return std::to_string(FDAOFactorySN->FieldByName(prCampo).AsInteger()); };
    TField& wConf = FDAOFactorySN->FieldByName("BDCODCONFSN");
    // A null or blank configuration code is written as NULL, since reading it as an integer would
    // store a code 0 instead.
    const std::string wCodConf =
        wConf.IsNull() || Trim(wConf.AsString()).empty() ? std::string("NULL") : std::to_string(wConf.AsInteger());
    // Fixed at two decimals with a point, as an SQL number needs: 1234.5 becomes 1234.50. It is
    // the same rounding ChecaLinha applies, so the single row written matches the line's
    // accounting value.
    const std::string wBase = RoundCurrency(Currency(GetVLRCONTAB()), 2).ToFixed(2, '.');
    // A staged row carries the session it belongs to, or the commit of the session would miss it.
    Conexao().ExecSQL(
        "INSERT INTO " + wTabela + " (" + (wSessao ? "BDSESSAO, " : "") +
        "BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDVLRBASE, BDCODPLANOCONFSN, BDCODTIPOIMPPIS, BDCODTIPOIMPCOFINS, BDCODTIPOIMPCSLL, BDCODTIPOIMPICMS, "
        "BDCODTIPOIMPINSSCPP, BDCODTIPOIMPIRPJ, BDCODTIPOIMPIPI, BDCODTIPOIMPISS) VALUES (" +
        (wSessao ? std::to_string(wSN->GetSessaoImp()) + ", " : "") + std::to_string(wEmp) + ", " +
        std::to_string(wChave) + ", " + std::to_string(wOrdem) + ", 0, " + std::to_string(wNat) + ", " +
        c("BDCODATIVSIMPNAC") + ", " + wCodConf + ", " + c("BDCODBASESN") + ", " + wBase + " , " +
        c("BDCODPLANOCONFSN") + ", " + c("BDCODTIPOIMPPIS") + ", " + c("BDCODTIPOIMPCOFINS") + ", " +
        c("BDCODTIPOIMPCSLL") + ", " + c("BDCODTIPOIMPICMS") + ", " + c("BDCODTIPOIMPINSSCPP") + ", " +
        c("BDCODTIPOIMPIRPJ") + ", " + c("BDCODTIPOIMPIPI") + ", " + c("BDCODTIPOIMPISS") + ")");
    ++wEscritas;
  }
  return wEscritas;
}

std::string TOKA_EMP_TREDZVARCFOPMGR::GetDeleteHugeFileForTpIntegracao() {
  // Uses the clean-up text shared by the children of a reading, limited to this table and the
  // current session.
  return DeleteSessaoFilhosRedZ(GetTableName(), FSessao);
}

std::string TOKA_EMP_TREDZVARCFOPMGR::GetSQLInconsistencias() {
  // The nature code is cut as one, three and three digits, so 5102000 is shown as 5.102.000. The
  // IS NULL conditions keep messages that belong to the line itself; a row that also carries the
  // order of a total, item, document or cost centre is left out here.
  return " SELECT R.BDSESSAO, R.BDCODEMP, R.BDCHAVE, R.BDORDEMVARCFOP, "
         "('Redução Z chave: ' || R.BDCHAVE || ', Lançamento de várias CFOP´s, CFOP - ' || "
         "SUBSTRING(R.BDCODNAT FROM 1 FOR 1) || '.' || SUBSTRING(R.BDCODNAT FROM 2 FOR 3) || '.' || "
         "SUBSTRING(R.BDCODNAT FROM 5 FOR 3) || ': ' || I.BDDESCRICAO) BDDESCRICAO "
         " FROM OKA_INCON_TREDZ R "
         " LEFT OUTER JOIN TINCONSISTENCIAS I ON(I.BDCODINCONSISTENCIA = R.BDCODINCONSISTENCIA) "
         " WHERE R.BDSESSAO = " +
         std::to_string(FSessao) +
         " AND R.BDORDEMVARCFOP IS NOT NULL  AND R.BDORDEMTOT IS NULL  AND R.BDORDEMC425 IS NULL "
         " AND R.BDORDEMICMS IS NULL AND R.BDORDEM60I IS NULL  AND R.BDNUMCOO IS NULL "
         " AND R.BDORDEMDOCECF IS NULL  AND R.BDORDEMITEM IS NULL  AND R.BDORDEMISS IS NULL "
         " AND R.BDORDEMCC IS NULL ";
}

void TOKA_EMP_TREDZVARCFOPMGR::SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                                                   TTipoLigacaoHugeFile prTipo) {
  TOKA_EMP_TREDZVARCFOP::SetUpdateRegHugeFileForTpIntegracao(prCampo, prValor, prTipo);
  // Only the renumbering of an automatic key goes on to the SQL below; for the other kinds the
  // inherited update is all that happens.
  if (prTipo != ltAutoInc) return;
  std::string wDigitos;
  // Only digits reach the SQL text, and a value without any becomes 0, so the statement stays well
  // formed.
  for (char c : prValor.AsString())
    if (c >= '0' && c <= '9') wDigitos += c;
  if (wDigitos.empty()) wDigitos = "0";
  // The column comes from the program (the link being renumbered), never from input.
  Conexao().ExecSQL("UPDATE " + GetTableName() + " SET " + prCampo + " = " + wDigitos +
                    " WHERE BDCODEMP = " + std::to_string(GetCODEMP()) + " AND BDCHAVE = " +
                    std::to_string(GetCHAVE()) + " AND BDSESSAO = " + std::to_string(FSessao));
}

void TOKA_EMP_TREDZVARCFOPMGR::GetConsultaVarCFOP(int prCodEmp, int prChave) {
  // Loads the lines into this manager itself, replacing its current result set. The outer joins
  // keep lines that have no third party or no SCP, with the joined columns null.
  CommandText(
      " select redz.*, ter.bdnome bdnometer, ter.BDCGCTER, ter.BDIETER, SCP.BDDESCSCP from oka_emp_tredzvarcfop redz"
      " left outer join vw_tterceiro_simples TER on (redz.bdcodter = ter.bdcodter)"
      " LEFT OUTER JOIN TEMPRESAS_SCP SCP ON (redz.BDCODEMP = SCP.BDCODEMP AND redz.BDCODSCP = SCP.BDCODSCP and "
      "redz.BDREFSOC = SCP.BDREFEMP)"
      " where redz.BDCODEMP = " +
      std::to_string(prCodEmp) + " And redz.BDCHAVE = " + std::to_string(prChave) + " order by redz.BDORDEMVARCFOP");
}

int TOKA_EMP_TREDZVARCFOPMGR::GetCodEmpSCP(int prCodSCP, int prCodEmp) {
  // Code 0 stands for no SCP and is answered without a query; a pair that is not found gives 0
  // too, so the caller cannot tell the two apart.
  if (prCodSCP == 0) return 0;
  Variant w = Conexao().ValorSQL("SELECT FIRST 1 BDCODEMPSCP FROM TEMPRESAS_SCP WHERE BDCODSCP = " +
                                 std::to_string(prCodSCP) + " AND BDCODEMP = " + std::to_string(prCodEmp));
  return w.IsNull() ? 0 : static_cast<int>(w.AsInt64Def());
}

int TOKA_EMP_TREDZVARCFOPMGR::SetParticipanteAutomatico(TComponent* prSelf, int prEmpresa, int prRef) {
  // A lookup object of its own, freed on each return, runs the procedure without touching the rows
  // of any manager on screen.
  std::unique_ptr<TOKA_BASE_TACOESINCONSMGR> wAcoes(
      ConsultaAvulsaRedZ(prSelf, TOKA_BASE_TACOESINCONSMGR::CreateMgr(prSelf, false)));
  wAcoes->CommandText("SELECT BDREDZCODTER FROM SP_GET_ACOES_INCONSISTENCIA(" + std::to_string(prEmpresa) + ", " +
                      std::to_string(prRef) + ")");
  if (wAcoes->IsEmpty()) return 0;
  wAcoes->First();
  const int w = wAcoes->FieldByName("BDREDZCODTER").AsInteger();
  // Missing, null and negative codes are all reduced to 0, leaving one value for no automatic
  // participant.
  return w > 0 ? w : 0;
}

Currency TOKA_EMP_TREDZVARCFOPMGR::getTotal(const std::string& prCampo) {
  return SomaColunaRedZ(*this, prCampo);
}

void TOKA_EMP_TREDZVARCFOPMGR::SetDados(TComponent* /*prSender*/, int prCodEmp, int prChave, int prOrdem,
                                        int prCodCFOP, Currency prVlrCont, Currency prREDBCICMS, Currency prBaseICMS,
                                        Currency prAliqICMS, Currency prIsentasICMS, Currency prOutrasICMS,
                                        Currency prVlrPis, Currency prVlrCofins, const Variant& prCodTer,
                                        const Variant& prCodObs, const std::string& prObservacao, bool prIsISS) {
  // The list is created by the first line and later calls append to it; Inicializa discards it, so
  // lines gathered before that call are lost.
  if (!FDadosTempCFOP) FDadosTempCFOP = std::make_unique<std::vector<TDadosCFOP>>();
  TDadosCFOP d;
  d.FCODEMP = prCodEmp;
  d.FCHAVE = prChave;
  d.FORDEMVARCFOP = prOrdem;
  d.FCODNAT = prCodCFOP;
  d.FVLRCONTAB = prVlrCont;
  d.FREDBCICMS = prREDBCICMS;
  d.FISENTASICMS = prIsentasICMS;
  d.FOUTRASICMS = prOutrasICMS;
  d.FVLRPIS = prVlrPis;
  d.FVLRCOFINS = prVlrCofins;
  d.FCODOBS = prCodObs;
  d.FOBSERVACAO = prObservacao;
  d.FCONDPGTO = 0;
  // A null, zero or negative third party becomes 0, so readers of the list have a single value to
  // test.
  d.FCODTER = (!prCodTer.IsNull() && prCodTer.AsInt64Def() > 0) ? static_cast<int>(prCodTer.AsInt64Def()) : 0;
  Currency wValor;
  // The tax is worked out only when base and rate are both positive, otherwise it stays 0.
  // Example: base 1000.00 at 18 gives 1000 * 18 / 100 = 180.00.
  if (prBaseICMS > Currency() && prAliqICMS > Currency())
    wValor = RoundCurrency(prBaseICMS * prAliqICMS / Currency(100), 2);
  // The same base and rate parameters serve either tax, despite their ICMS names; the flag picks
  // the set of fields. The reduction, exempt and other amounts were already stored in the ICMS
  // fields in both cases.
  if (prIsISS) {
    d.FBASEISS = prBaseICMS;
    d.FALIQISS = prAliqICMS;
    d.FVLRISS = wValor;
  } else {
    d.FBASEICMS = prBaseICMS;
    d.FALIQICMS = prAliqICMS;
    d.FVLRICMS = wValor;
  }
  FDadosTempCFOP->push_back(std::move(d));
}

void TOKA_EMP_TREDZVARCFOPMGR::SetDAONaturezaExistentes(const TTextoSQL& prWhere) {
  // The list comes from the shared consultation list, so this manager only borrows it, which is
  // why the destructor clears the pointer without deleting.
  FDAONaturezaOperacao = TNaturezaOperacaoMGR::GetDAONaturezaOperacao(Owner(), GetObjListaDaoConsulta(), prWhere);
}

void TOKA_EMP_TREDZVARCFOPMGR::ShowPisCofinsLR(TComponent* prSender) {
  // The two edits come from the screen bindings, which Inicializa clears; they must be set again
  // before this call for the form to receive them.
  TPackagesUtil::CarregaFormParamsObj("TfrPisCofinsLucroReal", prSender,
                                      {TObjetoTela(static_cast<TComponent*>(this)),
                                       TObjetoTela(static_cast<TComponent*>(FVlrContab)),
                                       TObjetoTela(static_cast<TComponent*>(FCODEMP_MGR))});
}

void TOKA_EMP_TREDZVARCFOPMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoREDZVARCFOP", prSender,
                                      {TObjetoTela(static_cast<TComponent*>(this))});
  // Set only after the form call returns, so a call that raises leaves the flag unchanged.
  FShowScreen = true;
}

int TOKA_EMP_TREDZVARCFOPMGR::GetCODNAT() {
  const Variant v = FN("BDCODNAT").AsVariant();
  // A null nature becomes 0, the value ChecaLinha treats as not registered.
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

int TOKA_EMP_TREDZVARCFOPMGR::GetCHAVE() {
  const Variant v = FN("BDCHAVE").AsVariant();
  // A null key becomes 0, so SQL conditions built from it stay valid text.
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}


}  // namespace escrita
