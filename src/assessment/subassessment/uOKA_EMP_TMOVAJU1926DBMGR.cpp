/*
 * Builds the data sets of sub-assessment types and 1926 obligations, works out an obligation's due
 * date and drives the bulk import. A manager created with both import flags receives its session
 * in CreateMgr; the server check, the findings query and the clean-up then work by that session
 * number. The due date comes from fields of the current row, so the caller must stand on a row
 * carrying the due-date settings before asking for it.
 */
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1926DBMGR.h"

#include "assessment/subassessment/uSubApuracaoComum.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DateTime_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TMOVAJU1926DBMGR_ {

// A missing column reads as 0, the same as a null one. Without the due-date settings
// GetDataVencimentoData therefore still answers: reference 202406 gives 1 June 2024, a Saturday,
// which then moves on to the next business day.
int Inteiro(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

bool Logico(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return f && !f->IsNull() && f->AsBoolean();
}

}  // namespace uOKA_EMP_TMOVAJU1926DBMGR_

// ---- sub-assessment types -------------------------------------------------------------------------

TOKA_BASE_TTIPOSUBAPURACAOMGR* TOKA_BASE_TTIPOSUBAPURACAOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTIPOSUBAPURACAOMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTIPOSUBAPURACAO", prCad, false, false, "", "tbOKA_BASE_TTIPOSUBAPURACAO"));
}

TOKA_BASE_TTIPOSUBAPURACAOMGR* TOKA_BASE_TTIPOSUBAPURACAOMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_BASE_TTIPOSUBAPURACAO", prCad, false, false, "", "tbOKA_BASE_TTIPOSUBAPURACAO");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_BASE_TTIPOSUBAPURACAOMGR>(prOwner, l);
}

void TOKA_BASE_TTIPOSUBAPURACAOMGR::GetConsulta(const std::string& prCODEMP) {
  int wEmp = 0;
  // Resetting to 0 makes a text such as "12a" query company 0. As the number and not the text goes
  // into the SQL, typed characters never reach the statement.
  if (!TryStrToInt(Trim(prCODEMP), wEmp)) wEmp = 0;
  // Needs distinct because a type may stand in several configuration rows, and the columns that
  // tell those rows apart are not selected.
  TTextoSQL w(
      "select distinct sub.BDCODSUBAPU, sub.BDDESCSUBAPU, sub.BDCODEXPAPU "
      "from OKA_INT_TSPEDICMSCONF1900 c "
      "join VW_INT_SPEDICMS_REF r on (r.BDCODEMP = c.BDCODEMP and r.BDCODIGO = c.BDCODIGO) "
      "join OKA_BASE_TTIPOSUBAPURACAO sub on (sub.BDCODSUBAPU = c.BDCODSUBAPU) "
      "where c.BDCODEMP = ");
  w << wEmp << " order by sub.BDCODSUBAPU";
  CommandText(w.Texto());
}

void TOKA_BASE_TTIPOSUBAPURACAOMGR::GetConsultaExistentes() {
  CommandText("select BDCODSUBAPU, BDDESCSUBAPU, BDCODEXPAPU from OKA_BASE_TTIPOSUBAPURACAO order by BDCODSUBAPU");
}

// ---- obligations (1926) ---------------------------------------------------------------------------

TOKA_EMP_TMOVAJU1926MGR* TOKA_EMP_TMOVAJU1926MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                            bool prHugeFileForTpIntegracao) {
  // The huge-file flag counts only together with prIntegracao; alone it yields an ordinary
  // manager.
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVAJU1926MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVAJU1926", prCad, prIntegracao, wHuge, "", "tbOKA_EMP_TMOVAJU1926", 2000));
  if (wHuge) {
    // The session has to be set before any import step: the server check and the SQL for findings
    // and clean-up all pick their staged rows by GetSessaoImp.
    w->SetSessaoImp(w->GetSessaoHugeFile());
    w->SetCriarNodoTreeView(true);
    w->SetDescricaoTreeViewImportacao("1926 - Obrigações do ICMS a recolher - sub-apuração");
    w->SetFieldsContainerName("FC1926");
  }
  return w;
}

TOKA_EMP_TMOVAJU1926MGR* TOKA_EMP_TMOVAJU1926MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVAJU1926", prCad, false, false, "", "tbOKA_EMP_TMOVAJU1926");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVAJU1926MGR>(prOwner, l);
}

bool TOKA_EMP_TMOVAJU1926MGR::Inicializa() {
  TOKA_EMP_TMOVAJU1926::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TMOVAJU1926MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave, int prCodSubApu) {
  TYKMetodosClient wCliente(&Conexao());
  // The server method takes the sub-assessment second and the key last, unlike this method's
  // parameters. All are int, so a swapped pair would still compile.
  return wCliente.GetChave_OKA_EMP_TMOVAJU1926(prCodEmp, prCodSubApu, prQtdChave, prChave);
}

void TOKA_EMP_TMOVAJU1926MGR::GetConsulta(const TTextoSQL& prWhere) {
  // Outer joins keep an obligation in the list when one of its codes has no matching description
  // row. The due-date class needs both BDCODREC and BDCLAVENC to match.
  TTextoSQL w(
      "select o.*, rec.BDDESCICMSREC, cr.BDDESCREC, cv.BDTIPODATA, tp.BDCODTIPO as BDCODTIPOORIGEM, "
      "tp.BDDESCRICAO as BDDESCTIPO "
      "from OKA_EMP_TMOVAJU1926 o "
      "left outer join OKA_BASE_TTABCODICMSREC rec on (rec.BDCODICMSREC = o.BDCODICMSREC) "
      "left outer join TCODREC cr on (cr.BDCODREC = o.BDCODREC) "
      "left outer join TCLASSE_VENCIMENTO cv on (cv.BDCODREC = o.BDCODREC and cv.BDCLAVENC = o.BDCLAVENC) "
      "left outer join TIPOS_LANCAMENTOS_PADRAO tp on (tp.BDCODTIPO = o.BDCODTIPO)");
  // The condition is passed without the word "where" and must prefix shared columns: BDCODREC
  // exists in o, cr and cv, so it is ambiguous on its own.
  if (!prWhere.Vazio()) w << " where " << prWhere;
  w << " order by o.BDCODEMP, o.BDORDEM1926";
  CommandText(w.Texto());
}

// Works in three steps: the month from BDVENCE_EM, the day within that month, then the move off a
// non-business day unless BDMANTER_DIA_VCTO is set.
TDateTime TOKA_EMP_TMOVAJU1926MGR::GetDataVencimentoData(int prRef, int prEmpresa) {
  using namespace uOKA_EMP_TMOVAJU1926DBMGR_;
  const int wVenceEm = Inteiro(*this, "BDVENCE_EM");
  const int wDiaVcto = Inteiro(*this, "BDDIA_VCTO");
  int wMeses = 0;
  // Codes 1 and 3 both mean the month after the reference; they differ below, where 3 reads
  // BDDIA_VCTO as a count of business days instead of a calendar day.
  switch (wVenceEm) {
    case 1:
    case 3:
      wMeses = 1;
      break;
    case 2:
      wMeses = 2;
      break;
    case 4:
      wMeses = 3;
      break;
    default:
      wMeses = 0;
      break;
  }
  // Reference 202311 with code 2 becomes 202401, which splits into year 2024 and month 1.
  const int wMes = IncRef(prRef, wMeses);
  const int wAno = wMes / 100, wNumMes = wMes % 100;
  const int wUltimo = DaysInAMonth(wAno, wNumMes);
  int wDia = wDiaVcto;
  if (wVenceEm == 3) {
    // Walk the month from day 1, counting the business days left behind.
    wDia = 1;
    // Stops on the day after business day number wDiaVcto - 1. For the 5th business day of a month
    // starting on a Saturday, without holidays, days 3 to 6 are counted and wDia ends at 7, a
    // Friday.
    for (int wContados = 0; wContados < wDiaVcto - 1 && wDia <= wUltimo; ++wDia)
      if (TDateTime_KVT::EhDiaUtil(Conexao(), prEmpresa, EncodeDate(wAno, wNumMes, wDia))) ++wContados;
  }
  // Day 31 in April becomes 30, and an empty day setting (0) becomes 1, so EncodeDate gets a day
  // that exists.
  if (wDia > wUltimo) wDia = wUltimo;
  if (wDia < 1) wDia = 1;
  TDateTime wData = EncodeDate(wAno, wNumMes, wDia);
  if (!Logico(*this, "BDMANTER_DIA_VCTO")) {
    const double wPasso = Logico(*this, "BDANTECIPA_DIA_UTIL") ? -1 : 1;
    // A calendar without a business day in a year is a registry fault: stop there.
    for (int wPassos = 0; wPassos < 366 && !TDateTime_KVT::EhDiaUtil(Conexao(), prEmpresa, wData); ++wPassos)
      wData = wData + wPasso;
  }
  return wData;
}

std::string TOKA_EMP_TMOVAJU1926MGR::GetDataVencimento(int prRef, int prEmpresa) {
  const TDateTime wData = GetDataVencimentoData(prRef, prEmpresa);
  int a, m, d;
  DecodeDate(wData, a, m, d);
  char w[16];
  // The month is padded but the day is not: 5 March 2024 gives "03/5/2024".
  std::snprintf(w, sizeof w, "%02d/%d/%04d", m, d, a);
  return w;
}

bool TOKA_EMP_TMOVAJU1926MGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TMOVAJU1926::GravaTemporarioNaBase();
  return SubApuracao::GravaSessao(*this, "BDORDEM1926");
}

void TOKA_EMP_TMOVAJU1926MGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVAJU1926::GetInconsistenciaHugeFile(prLista);
  // Commits what was done so far before the server checks the session. The server gets the session
  // number, not prLista.
  CommitRetanning();
  TYKMetodosClient wCliente(&Conexao());
  wCliente.SetInconsistencia1926(GetSessaoImp());
}

std::string TOKA_EMP_TMOVAJU1926MGR::GetSQLInconsistencias() {
  return SubApuracao::SQLInconsistencias(SubApuracao::tr1926, GetSessaoImp());
}

std::string TOKA_EMP_TMOVAJU1926MGR::GetDeleteHugeFileForTpIntegracao() {
  return SubApuracao::SQLExclusaoSessao(SubApuracao::tr1926, GetSessaoImp());
}

void TOKA_EMP_TMOVAJU1926MGR::AdicionarListaDAOConsulta() { SubApuracao::AdicionaNaLista(*this); }

}  // namespace escrita
