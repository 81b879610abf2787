/*
 * Keeps the real-estate operations of OKA_EMP_TMOVOPIMOBILIARIA_F200, with the managers of their
 * incurred and budgeted costs, cancellation refunds and payment links. The operation manager is
 * built in one of two shapes: for the screens it owns child managers (payments, purchasers,
 * refunds and others), for an import it owns staging tables that gather the postings of every
 * staged operation. In an import a staged row is checked first and posted to those tables only
 * when consistent. BeforeCommit then uses the staged links to find which stored operations get new
 * postings and deletes their old ones. Key lookups, duplicate checks and totals run as separate
 * queries, so they don't move the rows held by the manager.
 */
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"

#include <algorithm>

#include "entries/accounting/uOKA_EMP_TMOVADQUIRENTE.h"
#include "entries/accounting/uOKA_EMP_TMOVRATOPEIMOBI.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// prIntegracao picks the shape of the manager: without it the child managers are created and no
// staging list is filled here, with it the reverse. Code that uses a child or a staging table must
// therefore test for null, as GerarParcelas and BeforeCommit do.
TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                                bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVOPIMOBILIARIA_F200", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Lançamento de operações imobiliárias");
  // The children of an operation belong to the manager; the host screens read and write them.
  const auto wFilho = [w](TDAOFactory* prFilho) {
    // Creation with w as owner links the child to w as an aggregate too; this takes it out of the
    // aggregates again while w stays its owner. The pointer comes back as the base type, hence the
    // casts below.
    w->RemoveAggregateDAO(prFilho);
    return prFilho;
  };
  if (!prIntegracao) {
    w->FOKA_EMP_TMOVOPIMOBI_F200_PGTO =
        static_cast<TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR*>(wFilho(TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CreateMgr(w, prCad)));
    w->FOKA_EMP_TMOVOPIMOB_PROREF_F211 = static_cast<TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR*>(
        wFilho(TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR::CreateMgr(w, prCad, true)));
    w->FOKA_EMP_TMOVF200VARUNIIMOB =
        static_cast<TOKA_EMP_TMOVF200VARUNIIMOBMGR*>(wFilho(TOKA_EMP_TMOVF200VARUNIIMOBMGR::CreateMgr(w, prCad)));
    w->fOKA_EMP_TMOVADQUIRENTE =
        static_cast<TOKA_EMP_TMOVADQUIRENTEMGR*>(wFilho(TOKA_EMP_TMOVADQUIRENTEMGR::CreateMgr(w, prCad, true)));
    w->fOKA_EMP_TMOVADQUIRENTE->SetCarregaTodosRegistrosCadastro(true);
    w->FOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR =
        static_cast<TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR*>(wFilho(TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR::CreateMgr(w, prCad)));
    w->FRateio = new TOKA_EMP_TMOVRATOPEIMOBIMGR(w, w->Conexao());
  } else {
    w->SetCriarNodoTreeView(true);
    w->SetFieldsContainerName("fcLanOperImob");
    // The staged rows carry the names the importer read (shown by the review and compared by the
    // import record), the key of the stored operation a row updates and the review's flag.
    w->CommandText(
        "SELECT FIRST 0 F.*, cast(null as varchar(500)) as BDNOMEEMPRE, cast(null as varchar(500)) as BDNOMEUNIDIMOB, "
        "cast(null as varchar(40)) as BDNOMECID, cast(null as varchar(2)) as BDSIGLAUF, "
        "cast(null as varchar(18)) as BDCGCTER, cast(null as varchar(100)) as BDNOMETER, "
        "cast(null as integer) as BDALTERCHAVE, cast(null as integer) as BDEDITCHAVE, "
        "cast(null as integer) as BDINCONSISTENTE FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 F");
    // Goes with the BDEDITCHAVE column added to the select above: a staged row with a key there
    // updates that stored operation instead of adding one.
    w->SetAtualizaPorEditChave(true);
    // The staged accounting of the import, owned by the manager and no children of it: they hold
    // the rows of every operation.
    const auto wCria = [&](const char* prTabela) {
      // Serves the staging tables that need no manager class of their own; the table's link data
      // is passed piece by piece to the generic factory.
      auto l = LigacaoTabela(prTabela, prCad, true);
      return wFilho(TDAOFactory::Create(w, l.DataModule, l.DataSet, l.Tabela, 0, l.TypePost, l.OrderField));
    };
    // The five slots must exist before the assignments below, because indexing a vector does not
    // make it grow. The cOnlineImob constants are positions in this list, so a new staging table
    // needs a new constant and a larger size here.
    w->FListaDAOOnLine.assign(5, nullptr);
    w->FListaDAOOnLine[cOnlineImobLancamentos] = wFilho(TLancamentoOnlineEmpImobF200MGR::CreateMgr(w, prCad));
    w->FListaDAOOnLine[cOnlineImobVinculos] = wFilho(TTOL_OKA_EMP_TMOVOPIMOB_F200MGR::CreateMgr(w, prCad, true));
    w->FListaDAOOnLine[cOnlineImobUpdateConta] = wCria("TOL_UPDATE_CONTA");
    w->FListaDAOOnLine[cOnlineImobIncorporacao] = wCria("QNAB_EMPRESAS_TLINCORP");
    // Kept in its own typed variable because SetQNAB_EMPRESAS_TLCC gets it as well as the list,
    // and wFilho would answer only the base type. Both refer to the same object.
    auto* wCC = TQNAB_EMPRESAS_TLCC::CreateMgr(w, prCad);
    wFilho(wCC);
    w->FListaDAOOnLine[cOnlineImobCC] = wCC;
    w->SetQNAB_EMPRESAS_TLCC(wCC);
  }
  // Created in both shapes, since postings are split over cost centres from the screens and from
  // an import alike.
  w->FOKA_EMP_TMOVCCPADRAO = TOKA_EMP_TMOVCCOPIMOBI_F200_PROVMGR::CreateMgr(w);
  w->Criar_Contabilizacao(100);
  return w;
}

TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::~TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR() = default;

bool TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::Inicializa() {
  TOKA_EMP_TMOVOPIMOBILIARIA_F200::Inicializa();
  FNaoAlteraProvisaoLan = false;
  FImportacaoLay = false;
  FLancInconsistente = false;
  // -1 stands for no SCP found since the reset; GetCodEmpSCP overwrites it when its lookup finds a
  // row.
  FCodSCPCadEmpresa = -1;
  FBloqClienteInformarChave = true;
  return true;
}

// Loads all operations of one company with the names the screens show. The joins are left joins,
// so an operation whose participant, unit or SCP is absent still appears, with null names. Entry
// types and users are joined twice, once for the current value and once for the one recorded at
// inclusion, which is why the aliases differ.
void TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetConsulta(int prCodEmp) {
  TTextoSQL w(
      "select op.*, ter.bdnome, emp.bdnomeempre, un.BDDESCRICAO as BDDESCUN, tip.bddescricao, "
      "tl.bddescricao as bddesctipolan, tlo.bddescricao as BDTIPOLANORI, usu.BDNOMEUSU as bdnomusu, "
      "usi.BDNOMEUSU as bdnomusuinclu, scp.BDDESCSCP "
      "from OKA_EMP_TMOVOPIMOBILIARIA_F200 op "
      "left join vw_tterceiro_simples ter on (ter.bdcodter = op.bdcodter) "
      "left join OKA_EMP_TCADEMPREENDIMENTO emp on (emp.bdcodemp = op.bdcodemp and emp.bdcodempreendimento = "
      "op.bdcodempreendimento) "
      "left join OKA_BASE_TCADUNIDIMOBILIARIA un on (un.bdcodemp = op.bdcodemp and un.bdcodempreendimento = "
      "op.bdcodempreendimento and un.bdcodigouniimob = op.bdcodigouniimob) "
      "left join OKA_BASE_TTABTIPOOPF200 tip on (tip.bdtipooperimob = op.bdtipooperimob) "
      "left join TIPOS_LANCAMENTOS_PADRAO tl on (tl.bdcodtipo = op.bdcodtipo) "
      "left join TIPOS_LANCAMENTOS_PADRAO tlo on (tlo.bdcodtipo = op.bdtipolaninclu) "
      "left join TUSUARIO usu on (usu.bdcodusu = op.bdcodusu) "
      "left join TUSUARIO usi on (usi.bdcodusu = op.bdcodusuinclu) "
      "left join TEMPRESAS_SCP scp on (scp.bdcodemp = op.bdcodemp and scp.bdcodscp = op.bdcodscp and scp.bdrefemp = "
      "op.bdrefsoc) "
      "where op.bdcodemp = ");
  w << prCodEmp << " order by op.bdchave";
  CommandText(w.Texto());
}

// ---- rules of the operation ------------------------------------------------------------------

bool TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::ColidePeriodo(TDateTime prContrato, TDateTime prDistrato,
                                                       const TPeriodoContratoImob& e) {
  // A date value of 0 or below means that the contract was not cancelled. This holds for both the
  // typed contract and the stored one.
  const bool wExisteDistrato = e.DataDistrato.Value > 0;
  if (prDistrato.Value <= 0) {
    // A standing contract collides with a standing one, with a period it starts in, and with any
    // contract signed on or after its own start.
    if (!wExisteDistrato) return true;
    // Both ends count. Against a stored contract of 10 January cancelled on 20 March, a standing
    // one signed on 20 March collides and one signed on 21 March does not. One signed on 5 January
    // passes this test but is caught by the next line, as it has no end and runs into the stored
    // period.
    if (prContrato.Value >= e.DataContrato.Value && prContrato.Value <= e.DataDistrato.Value) return true;
    return prContrato.Value <= e.DataContrato.Value;
  }
  // A cancelled contract meets only contracts signed up to its cancellation.
  if (e.DataContrato.Value > prDistrato.Value) return false;
  // The stored contract is known here to start no later than the new cancellation. If it is still
  // standing, it overlaps whatever the new start is.
  if (!wExisteDistrato) return true;
  // The end is exclusive here, unlike the case of a standing contract. Against a stored
  // cancellation on 20 March, a cancelled contract signed on 19 March collides and one signed on
  // 20 March does not.
  return prContrato.Value < e.DataDistrato.Value;
}

// Answers true when the dates collide, after warning the user, and false when the unit is free, so
// callers must read true as a refusal. It stops at the first collision, giving one warning however
// many contracts overlap.
bool TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::ValidaLancamento(int prCodEmp, int prChave, int prEmpreendimento,
                                                          int prUnidade, TDateTime prContrato, TDateTime prDistrato) {
  TTextoSQL w("select BDDATACONTRATO, BDDATADISTRATO from OKA_EMP_TMOVOPIMOBILIARIA_F200 where BDCODEMP = ");
  // The operation's own key is left out, otherwise editing a stored operation would make it
  // collide with itself.
  w << prCodEmp << " and BDCODEMPREENDIMENTO = " << prEmpreendimento << " and BDCODIGOUNIIMOB = " << prUnidade
    << " and BDCHAVE <> " << prChave << " order by BDDATACONTRATO, BDCHAVE";
  for (const auto& l : Conexao().ConsultaSQL(w.Texto())) {
    TPeriodoContratoImob e;
    if (!l[0].IsNull()) e.DataContrato = l[0].AsDateTime();
    if (!l[1].IsNull()) e.DataDistrato = l[1].AsDateTime();
    if (!ColidePeriodo(prContrato, prDistrato, e)) continue;
    DlgWarOk(
        "Já existe um lançamento para esta unidade imobiliária que coincide com a data de contrato/distrato "
        "informada!");
    return true;
  }
  return false;
}

// Answers the lowest key of a stored operation with the same company, development, unit, contract
// date, contract number and participant, or 0 when there is none.
int TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetChaveDuplicada(int prCodEmp, int prEmpreendimento, int prUnidade,
                                                          TDateTime prContrato, const std::string& prNrContrato,
                                                          int prCodTer) {
  // The contract number is compared whole (trimmed, in any case): "12" is not "123".
  TTextoSQL w("select first 1 BDCHAVE from OKA_EMP_TMOVOPIMOBILIARIA_F200 where BDCODEMP = ");
  w << prCodEmp << " and BDCODEMPREENDIMENTO = " << prEmpreendimento << " and BDCODIGOUNIIMOB = " << prUnidade
    << " and BDDATACONTRATO = ";
  w.Data(prContrato);
  w << " and upper(trim(BDNRCONTRATO)) = ";
  // The typed number is trimmed and upper-cased just as the column is in the query, so " ab1 "
  // finds "AB1". A stored null number matches nothing, since SQL equality with null is not true.
  w.Literal(AnsiUpperCase(Trim(prNrContrato)));
  // Without a participant the search is limited to operations that have none either, stored as
  // null or as 0. It does not widen to every participant.
  if (prCodTer > 0)
    w << " and BDCODTER = " << prCodTer;
  else
    w << " and coalesce(BDCODTER, 0) = 0";
  w << " order by BDCHAVE";
  const auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  return wLinhas.empty() ? 0 : wLinhas[0][0].AsInteger();
}

// Creates FQTDParcelas payment rows for the current operation, numbered from 1 and each with the
// full FVlrParcelas: 3 instalments of 500.00 give orders 1, 2 and 3 of 500.00 each. The value is
// not a total to be divided. Does nothing in an import, where the payment manager is not created.
void TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GerarParcelas() {
  if (!FOKA_EMP_TMOVOPIMOBI_F200_PGTO || FQTDParcelas <= 0) return;
  TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* p = FOKA_EMP_TMOVOPIMOBI_F200_PGTO;
  if (!p->Active()) p->Open();
  for (int i = 1; i <= FQTDParcelas; ++i) {
    p->Append();
    p->SetCODEMP(FCodEmp);
    p->SetCHAVE(FChave);
    p->SetORDEMPGTO(i);
    p->SetVLRORIGPARCELA(FVlrParcelas);
    p->Post();
  }
  // Called once, after the last Post, rather than for each instalment.
  p->CommitRetanning();
}

// Appends one account-list code and leaves what prLista already holds. Types 1 to 5 have a list of
// their own, so type 3 gives "03.001.000000005.T00000003"; another value gets the general code
// without the suffix.
void TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetArrayLanOnline(int prTipoOper, std::vector<std::string>& prLista) {
  if (prTipoOper >= 1 && prTipoOper <= 5)
    prLista.push_back("03.001.000000005.T0000000" + std::to_string(prTipoOper));
  else
    prLista.push_back("03.001.000000005");
}

// Translates the code of an operation type (BDCODTIPOOPER) into its BDTIPOOPERIMOB. 0 covers both
// an unknown code and a type stored without that value, so callers can't tell them apart.
int TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetTipoOperImob(int prCodTipoOper) {
  TTextoSQL w("select BDTIPOOPERIMOB from OKA_BASE_TTABTIPOOPF200 where BDCODTIPOOPER = ");
  w << prCodTipoOper;
  const auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  if (wLinhas.empty() || wLinhas[0][0].IsNull()) return 0;
  return wLinhas[0][0].AsInteger();
}

// Asked for each column about to be set to null; false leaves the stored value alone. One effect
// is that an update arriving without a cancellation date does not reopen a cancelled contract.
// Columns outside the list follow the inherited rule.
bool TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::PodeAddCampoAtu(const std::string& prCampo) {
  static const char* const cPreservadas[] = {"BDHORAINCLUSAO", "BDDATAINCLUSAO", "BDHORALAN",
                                             "BDDATALAN",      "BDCODUSUINCLU",  "BDTIPOLANINCLU",
                                             "BDCODUSU",       "BDCODTIPO",      "BDDATADISTRATO"};
  // A null value of these columns never blanks the stored one (the write of a row asks only for
  // the columns it would set to null).
  for (const char* c : cPreservadas)
    if (SameText(prCampo, c)) return false;
  return TOKA_EMP_TMOVOPIMOBILIARIA_F200::PodeAddCampoAtu(prCampo);
}

// Finds the company that keeps the books of the operation's SCP, 0 when the operation has no SCP
// or it is not registered. It also stores the SCP code found in FCodSCPCadEmpresa, so the call is
// more than a read.
int TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetCodEmpSCP() {
  const int wCodSCP = CampoInteiro("BDCODSCP");
  if (wCodSCP <= 0) return 0;
  TTextoSQL w("select first 1 BDCODEMPSCP, BDCODSCP from TEMPRESAS_SCP where BDCODSCP = ");
  w << wCodSCP << " and BDCODEMP = " << CampoInteiro("BDCODEMP");
  if (const int wRef = CampoInteiro("BDREFSOC"); wRef > 0) w << " and BDREFEMP = " << wRef;
  // Matters when the operation has no BDREFSOC: of several rows for the SCP, the one with the
  // highest BDREFEMP is taken, for example 3 over 1.
  w << " order by BDREFEMP desc";
  const auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  if (wLinhas.empty()) return 0;
  FCodSCPCadEmpresa = wLinhas[0][1].AsInteger();
  return wLinhas[0][0].IsNull() ? 0 : wLinhas[0][0].AsInteger();
}

// Builds the link between a posting and the current operation. The text is not yet valid SQL:
// <GetChave> is a placeholder to be replaced by the posting's key before it runs. BDCHAVELAN
// receives the operation's key, and BDCODEMPNAB is 0 without an SCP.
std::string TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetInsertLanTabIntermediariaOnline() {
  TTextoSQL w("INSERT INTO TOL_OKA_EMP_TMOVOPIMOB_F200 (BDCHAVE, BDCODEMP, BDCHAVELAN, BDCODEMPNAB) VALUES (<GetChave>,");
  w << CampoInteiro("BDCODEMP") << "," << CampoInteiro("BDCHAVE") << "," << GetCodEmpSCP() << ")";
  return w.Texto();
}

// Covers all links of the operation, as the payment order is ignored. Only link rows are deleted
// by this text, not the postings they point to.
std::string TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetSQLDeletaTolOnline(int prCodEmp, int prChave, int /*prOrdemPgto*/) {
  TTextoSQL w("delete from TOL_OKA_EMP_TMOVOPIMOB_F200 where BDCODEMP = ");
  w << prCodEmp << " and BDCHAVELAN = " << prChave;
  return w.Texto();
}

// ---- checks of a staged row --------------------------------------------------------------------

void TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVOPIMOBILIARIA_F200::GetInconsistenciaRegistroDAO(prLista);
  FLancInconsistente = false;
  if (!prLista) return;
  // prLista may already hold messages when this point is reached, so the row is judged by whether
  // the list grows from here on, not by whether it is empty.
  const int wAntes = prLista->Count();
  const TListaPK wPK = GetObjListaPK();
  const std::string wInicio = "Lançamento de operação imobiliária número do contrato \"" + Trim(GetNRCONTRATO()) +
                              "\", data do contrato \"" + DateToStr(GetDATACONTRATO()) + "\"";
  const int wEmpre = CampoInteiro("BDCODEMPREENDIMENTO");
  const int wUnid = CampoInteiro("BDCODIGOUNIIMOB");
  if (CampoInteiro("BDCODTER") == 0) prLista->Add_Atencao(wInicio + ": Adquirente não informado!", false, &wPK);
  if (wEmpre == 0) prLista->Add_Atencao(wInicio + ": Empreendimento imobiliário não informado!", false, &wPK);
  if (wUnid == 0) prLista->Add_Atencao(wInicio + ": Unidade imobiliária não informada!", false, &wPK);
  // Checks the SCP by code and company alone, without BDREFSOC, so a registration under another
  // reference is enough.
  if (const int wSCP = CampoInteiro("BDCODSCP"); wSCP > 0) {
    TTextoSQL w("select first 1 1 from TEMPRESAS_SCP where BDCODSCP = ");
    w << wSCP << " and BDCODEMP = " << CampoInteiro("BDCODEMP");
    if (Conexao().ConsultaSQL(w.Texto()).empty())
      prLista->Add_Atencao("Empreendimento: " + std::to_string(wEmpre) + " Unidade imobiliária: " +
                               std::to_string(wUnid) + " - SCP " + std::to_string(wSCP) + " Não cadastrada!",
                           false, &wPK);
  }
  // A staged row that stands for a stored operation (outside a SPED import) is no duplicate of it:
  // its postings replace the stored ones at the confirmation.
  const int wEditada = FCODTIPOIMPORTACAOLAY != 104 && FindField("BDEDITCHAVE") ? CampoInteiro("BDEDITCHAVE") : 0;
  // A match on the very operation the row updates is expected and accepted. With BDEDITCHAVE 40,
  // finding key 40 is fine, while finding key 57 means that another operation already has these
  // data.
  if (const int wDup = GetChaveDuplicada(CampoInteiro("BDCODEMP"), wEmpre, wUnid, GetDATACONTRATO(), GetNRCONTRATO(),
                                         CampoInteiro("BDCODTER"));
      wDup > 0 && wDup != wEditada) {
    // A SPED import keeps the stored operation silently.
    if (FCODTIPOIMPORTACAOLAY == 104) {
      // The flag alone marks the row here: returning at once adds no message and also skips the
      // posting below, so the stored operation keeps its accounting.
      FLancInconsistente = true;
      return;
    }
    prLista->Add_Atencao(wInicio + ": Lançamento já existente, chave " + std::to_string(wDup) + "!", false, &wPK);
  }
  FLancInconsistente = prLista->Count() > wAntes;
  if (FLancInconsistente) return;
  // A consistent row is posted in the session, its accounting errors listed with it.
  TInconsistencias_KVT* wAnterior = GetInconsistencia();
  // GetInsertsOnline reports through the manager's current list, so prLista takes its place during
  // the call and the previous list is put back afterwards. This runs after FLancInconsistente is
  // settled, so accounting errors reach the list without changing the flag.
  SetInconsistencia(prLista);
  GetInsertsOnline();
  SetInconsistencia(wAnterior);
}

// Runs before the rows are written. It acts only in an import session that has the staged links
// and the BDEDITCHAVE column, and works in two passes: first collect the operations, then delete
// their stored postings.
void TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::BeforeCommit() {
  TOKA_EMP_TMOVOPIMOBILIARIA_F200::BeforeCommit();
  TDAOFactory* wVinculos = GetDAOOnlineImob(cOnlineImobVinculos);
  if (FTypePost != tpIntegracao || !wVinculos || !FindField("BDEDITCHAVE") || IsEmpty()) return;
  // The stored operations the session updates with postings of their own lose the stored postings
  // (the confirmation writes the new ones in the same transaction).
  std::vector<std::pair<int, int>> wSubstituidas;
  for (First(); !Eof(); Next()) {
    const int wEditada = CampoInteiro("BDEDITCHAVE");
    // New operations have nothing stored to replace, and rows flagged by the review must not cost
    // a stored operation its postings.
    if (wEditada <= 0 || (FindField("BDINCONSISTENTE") && CampoInteiro("BDINCONSISTENTE") > 0)) continue;
    const int wEmp = CampoInteiro("BDCODEMP");
    // Looks for a staged link to the stored operation. Without one the session made no new posting
    // for it, and deleting the old ones would leave it with no accounting at all. One match is
    // enough, hence the break.
    for (wVinculos->First(); !wVinculos->Eof(); wVinculos->Next())
      if (CampoInteiro(wVinculos, "BDCODEMP") == wEmp && CampoInteiro(wVinculos, "BDCHAVELAN") == wEditada) {
        wSubstituidas.emplace_back(wEmp, wEditada);
        break;
      }
  }
  for (const auto& [wEmp, wChave] : wSubstituidas) {
    TTextoSQL c("t.BDCODEMP = ");
    c << wEmp << " and t.BDCHAVELAN = " << wChave;
    // Postings can hang on the operation itself or on its apportionment lines, so both link tables
    // are treated. The alias "t" passed here must agree with the one written into the condition
    // above.
    for (const char* t : {"TOL_OKA_EMP_TMOVOPIMOB_F200", "TOL_OKA_EMP_TMOVRATOPEIMOBI"})
      for (const std::string& w : TOKA_EMP_TMOVDEMAISDOC_F100MGR::SQLExclusaoVinculos(t, "t", c)) Conexao().ExecSQL(w);
  }
}

// Takes prQtd keys at once from the company's "OpImobF200" counter and answers the first. The key
// passed in is not used.
int TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::GetChaveLancamento(int prEmp, int /*prChave*/, int prQtd) {
  return PrimeiraChaveReservada("OpImobF200", prEmp, prQtd);
}

TOKA_EMP_TMOVOPIMOBCUSINCORMGR* TOKA_EMP_TMOVOPIMOBCUSINCORMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                        bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVOPIMOBCUSINCORMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVOPIMOBCUSINCOR", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Lançamento de custo incorrido - F205");
  return w;
}

// ---- refunds of a cancellation ------------------------------------------------------------------

TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR* TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  // BDORDEM is given as the order column because one operation can have several refunds, numbered
  // within it.
  return CriaMgrTabela<TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOV_OP_IMOB_DISTRATO_PGTO", prCad, false, false, "BDORDEM"));
}

bool TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR::Inicializa() {
  TDAOFactoryLancamento_YKMGR::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  if (prQtd <= 0) return 0;
  // The key service names the operation's column BDCHAVELAN; the table keeps it in BDCHAVE.
  const int wUltima = dmKVTConnection()->GetChaveDoServidor("OKA_EMP_TMOV_OP_IMOB_DISTRATO_PGTO",
                                                            {"BDCODEMP", "BDCHAVELAN"}, {prCodEmp, prChave}, "BDORDEM",
                                                            prQtd);
  // The service answers the last number of the reserved block, while callers count up from the
  // first. Reserving 3 and getting 12 means 10, 11 and 12, so 10 is answered.
  return wUltima - prQtd + 1;
}

// Totals the stored refunds of the whole operation named by FCODEMP and FCHAVE; the three
// arguments are ignored, so those fields must be set beforehand. A refund not yet saved is not in
// the sum, and an operation without refunds gives zero.
Currency TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR::GetTotalPago(int /*prCodEmp*/, int /*prChave*/, int /*prOrdem*/) {
  // A query of its own: the rows held (and the one being typed) stay as they are.
  TTextoSQL w("select coalesce(sum(BDVALORPGTO), 0) from OKA_EMP_TMOV_OP_IMOB_DISTRATO_PGTO where BDCODEMP = ");
  w << FCODEMP << " and BDCHAVE = " << FCHAVE;
  const auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  return wLinhas.empty() || wLinhas[0][0].IsNull() ? Currency() : wLinhas[0][0].AsCurrency();
}

// Incurred costs draw on a counter separate from the one for budgeted costs, so the same number
// can occur in both tables. Only the company and the quantity matter.
int TOKA_EMP_TMOVOPIMOBCUSINCORMGR::GetOrdemCustoLancamento(int prEmp, int, int, int, int prQtd) {
  return PrimeiraChaveReservada("OpImobCusIncor", prEmp, prQtd);
}

TOKA_EMP_TMOVOPIMOBCUSORCAMGR* TOKA_EMP_TMOVOPIMOBCUSORCAMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                     bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVOPIMOBCUSORCAMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVOPIMOBCUSORCA", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Lançamento de custo orçado - F210");
  return w;
}

int TOKA_EMP_TMOVOPIMOBCUSORCAMGR::GetOrdemCustoLancamento(int prEmp, int, int, int, int prQtd) {
  return PrimeiraChaveReservada("OpImobCusOrca", prEmp, prQtd);
}

// ---- costs of a payment --------------------------------------------------------------------------

void TOKA_EMP_TMOVOPIMOBCUSPADRAO::VerificaCusto(TInconsistencias_KVT* prLista, const std::string& prInicio) {
  // Shared check of both kinds of cost; prInicio is the start of the message and names the kind.
  // Findings are added as errors, whereas the operation's own checks add warnings.
  if (!prLista) return;
  const TListaPK wPK = GetObjListaPK();
  const std::string wRow = prInicio + CampoTexto("BDCHAVE") + ", ordem: " + CampoTexto("BDORDEMPGTO");
  // A cost names its operation and payment: without them it would be stored under no payment.
  if (CampoInteiro("BDCHAVE") < 1 || CampoInteiro("BDORDEMPGTO") < 1) {
    prLista->Add_Erro(wRow + " - Operação ou pagamento do custo não informado para o lançamento!", false, &wPK);
    // Stops here, so the tax codes of a cost without an operation or payment are not checked until
    // that is put right.
    return;
  }
  // One entry per tax code to check. Coluna serves twice, as the field of the cost and as the
  // column of the lookup table, so the two must have the same name for an entry added here.
  const struct {
    const char* Coluna;
    const char* Tabela;
    const char* Erro;
  } wCSTs[] = {{"BDCODCSTPIS", "OKA_BASE_TTABCSTPIS", " - CST de PIS inválida para o lançamento!"},
               {"BDCODCSTCOF", "OKA_BASE_TTABCSTCOF", " - CST de Cofins inválida para o lançamento!"}};
  for (const auto& c : wCSTs) {
    // A cost may come without a tax code; only a code that was given has to exist in its table.
    if (FN(c.Coluna).IsNull()) continue;
    TTextoSQL w("select count(*) from ");
    w.Identificador(c.Tabela);
    w << " where ";
    w.Identificador(c.Coluna);
    w << " = " << FN(c.Coluna).AsInteger();
    if (Conexao().ValorSQL(w.Texto()).AsInt64Def() == 0) prLista->Add_Erro(wRow + c.Erro, false, &wPK);
  }
}

// The inherited checks run first, then the shared ones with the wording for incurred costs.
void TOKA_EMP_TMOVOPIMOBCUSINCORMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVOPIMOBCUSPADRAO::GetInconsistenciaRegistroDAO(prLista);
  VerificaCusto(prLista, "Lançamento de custo incorrido chave: ");
}

// Same order as for incurred costs; only the message text differs.
void TOKA_EMP_TMOVOPIMOBCUSORCAMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVOPIMOBCUSPADRAO::GetInconsistenciaRegistroDAO(prLista);
  VerificaCusto(prLista, "Lançamento de custo orçado chave: ");
}

// Manager of the table that links payments of an operation to their postings, for the screens or
// for an import as prIntegracao says.
TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR* TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                                  bool prIntegracao) {
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TMOVOPIMOBI_F200_PG", prCad, prIntegracao));
}

}  // namespace escrita
