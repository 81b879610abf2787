// Manager of service entry headers (OKA_EMP_TMOVSER): construction by mode, dates, header checks,
// review query, F9 search, next number and the query of stored notes.

#include "entries/headers/uLancamentoServicoDB.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "entries/headers/SessaoImportacaoDocumentos.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uOKA_EMP_TMOVSERSTATUS.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVENT_SER.h"
#include "entries/headers/uTOL_OKA_EMP_TMOVSAI_SER.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/taxes/uOKA_EMP_TMOVSERDMED.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "entries/headers/ConfLancRepetidos.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/VerificaoDataServico.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace lancservico {

// The staging columns an import adds to each header (all null when the structure is opened), with
// the framework's BDEDITCHAVE and BDINCONSISTENTE.
constexpr const char* cEstruturaImportacao =
    "SELECT FIRST 0 BDCODEMP, BDCHAVE, BDCODCID, BDCODTER, BDNUMDOCINI, BDDATAEMISSAO, BDESPECIE, BDSERIE, "
    "BDNUMDOCFIM, BDTIPLAN, BDREFLAN, BDCODTPNF, BDCODSITNF, BDCODTIPO, BDCODUSU, BDDATALAN, BDHORALAN, "
    "BDDATACANC, BDCHAVETALON, BDCHAVENFE, BDVALORNOTA, BDDESCONTONOTA, BDDT_EXE_SERV, BDHORASER, BDCONDPGTO, "
    "BDSUBSERIE, BDCODSTATUSLAN, BDTIPOLANINCLU, BDCODUSUINCLU, BDDATAINCLUSAO, BDHORAINCLUSAO, "
    "cast(null as integer) as bdALTCODTER, cast(null as varchar(100)) as bdNOMETER, "
    "cast(null as varchar(20)) as BDAPELIDOTER, cast(null as blob sub_type text) as bdNOMECID, "
    "cast(null as varchar(18)) as bdCNPJ, cast(null as integer) as bdSETADOVALORNOTA, "
    "cast(null as blob sub_type text) as bdSIGLAUFTER, cast(null as integer) as BDCHAVEBANCO, "
    "cast(null as integer) as BDIGNORACAMPO, cast(null as integer) as BDQTDNOTASVINC, "
    "cast(null as varchar(5)) as BDVINCULORH, cast(null as varchar(5)) as BDLANCAINSSEMPOBRA, "
    "cast(null as varchar(5)) as BDDESCONTOAJUSTO, cast(null as char(1)) as BDTROCOUPART, "
    "cast(null as integer) as BDMODELO, cast(null as varchar(44)) as BDCHAVENFE_MOD55, "
    "cast(null as integer) as bdCODIGOPLAPLANOTROCA, cast(null as integer) as BDEDITCHAVE, "
    "cast(null as integer) as BDINCONSISTENTE from OKA_EMP_TMOVSER";

// Case-insensitive lookup in C_CAMPOS_IGNORAR, so a column name matches however it is written. It
// says nothing about the row; PodeAddCampoAtu adds that condition.
bool CampoIgnorado(const std::string& prCampo) {
  for (const char* c : TLancamentoServicoMGR::C_CAMPOS_IGNORAR)
    if (SameText(c, prCampo)) return true;
  return false;
}

}  // namespace lancservico

// The two flags choose what hangs on the manager. Registration without integration gets two status
// histories; integration gets the staging structure, the import links and the tree view; with both
// flags false there is just the repeated-entry configuration. Deductions and the screen settings
// at the end are set in whichever mode.
TLancamentoServicoMGR* TLancamentoServicoMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TLancamentoServicoMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSER", prCad, prIntegracao, false, "", "tbMovimentoServico"));
  if (prCad && !prIntegracao) {
    auto* wStatus = TOKA_EMP_TMOVSERSTATUSMGR::CreateMgr(w, true, true);
    wStatus->SetCarregaTodosRegistrosCadastro(true);
    w->SetOKA_EMP_TMOVSTATUS(wStatus);
    auto* wStatusAut = TOKA_EMP_TMOVSERSTATUSMGR::CreateMgr(w, true);
    wStatusAut->SetPostAggregate(false);
    wStatusAut->SetCarregaTodosRegistrosCadastro(true);
    w->SetOKA_EMP_TMOVSTATUSAut(wStatusAut);
  }
  // This test does not depend on prCad, so an integration manager gets the staging objects whether
  // or not it is also a registration one.
  if (prIntegracao) {
    w->SetOKA_EMP_TMOVSERDMEDMGR(TOKA_EMP_TMOVSERDMEDMGR::CreateMgr(w, prCad, prIntegracao));
    w->SetOKA_EMP_TMOVSTATUS(TOKA_EMP_TMOVSERSTATUSMGR::CreateMgr(w, prCad, false, true));
    w->CriaDAOConfLancRepetidos();
    // FIRST 0 makes the statement return no rows: it serves to define the columns. The cast nulls
    // give type and size to staging fields that the table does not have.
    w->CommandText(lancservico::cEstruturaImportacao);
    // The pointer owns the list until it is sorted and handed over, so an exception in between
    // does not leak it. After release the manager holds it.
    auto wTotalizador = std::make_unique<TStringList>();
    wTotalizador->SetSorted(true);
    w->SetTotalizadorCFOP(wTotalizador.release());
    // Both links must be set before the on-line list is filled below, because that list takes its
    // pointers from the fields these two setters fill.
    w->SetTOL_OKA_EMP_TMOVSAI_SERMGR(TTOL_OKA_EMP_TMOVSAI_SERMGR::CreateMgr(w, prCad, prIntegracao));
    w->SetTOL_OKA_EMP_TMOVENT_SERMGR(TTOL_OKA_EMP_TMOVENT_SERMGR::CreateMgr(w, prCad, prIntegracao));
    w->FImportacao_TreeView = new TUtilImportacao_Padrao_Treeview(w);
    w->FGravarImportacaoTmpNaBase = true;
    // The links are listed with the entry's on-line accounting objects: outgoing, then incoming.
    w->FListaDAOOnLine.push_back(w->FTOL_OKA_EMP_TMOVSAI_SERMGR);
    w->FListaDAOOnLine.push_back(w->FTOL_OKA_EMP_TMOVENT_SERMGR);
  } else {
    w->CriaDAOConfLancRepetidos();
  }
  w->SetContabilizaNaHeranca(true);
  w->SetDescricaoTreeViewImportacao("Lançamentos de serviço");
  w->SetCriarNodoTreeView(true);
  w->SetProcessoBloqueioLanc("frLancamentoServico");
  // Deductions are created in whichever mode, with the caller's own flags, and are taken out of
  // the aggregate posting before being attached to the manager.
  auto* wDed = TOKA_EMP_TMOVSERDEDMGR::CreateMgr(w, prCad, prIntegracao);
  wDed->SetPostAggregate(false);
  w->SetOKA_EMP_TMOVDEDMGR(wDed);
  w->SetFieldsContainerName("FCLancamentoServico");
  return w;
}

// Like the other link setters here, it keeps the pointer that Liga returns. Notification sets the
// same field back to null when the linked component is removed, so a new link needs a line there
// as well.
void TLancamentoServicoMGR::SetOKA_EMP_TMOVSERDMEDMGR(TOKA_EMP_TMOVSERDMEDMGR* prValor) {
  FOKA_EMP_TMOVSERDMEDMGR = Liga(prValor);
}
void TLancamentoServicoMGR::SetTOL_OKA_EMP_TMOVSAI_SERMGR(TTOL_OKA_EMP_TMOVSAI_SERMGR* prValor) {
  FTOL_OKA_EMP_TMOVSAI_SERMGR = Liga(prValor);
}
void TLancamentoServicoMGR::SetTOL_OKA_EMP_TMOVENT_SERMGR(TTOL_OKA_EMP_TMOVENT_SERMGR* prValor) {
  FTOL_OKA_EMP_TMOVENT_SERMGR = Liga(prValor);
}
void TLancamentoServicoMGR::SetLancamentoSaidaMGR(TLancamentoSaidaMGR* prValor) { FLancamentoSaidaMGR = Liga(prValor); }

// Drops the reference to the outgoing-entry manager without deleting it; this class does not free
// that object here.
TLancamentoServicoMGR::~TLancamentoServicoMGR() { FLancamentoSaidaMGR = nullptr; }

// Puts the links in their empty state after the base class has been initialised. CreateMgr fills
// them through the setters afterwards; running this again later would make the manager forget
// them.
bool TLancamentoServicoMGR::Inicializa() {
  TLancamentoServico::Inicializa();
  FFirst = true;
  FOKA_EMP_TMOVSERDMEDMGR = nullptr;
  FTOL_OKA_EMP_TMOVSAI_SERMGR = nullptr;
  FTOL_OKA_EMP_TMOVENT_SERMGR = nullptr;
  FLancamentoSaidaMGR = nullptr;
  FBloqClienteInformarChave = true;
  return true;
}

// Keeps the raw pointers from outliving what they point to. The base class is told first, and
// operations other than removal change nothing in this class's fields.
void TLancamentoServicoMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TLancamentoServico::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  // Compares addresses as TComponent, since the fields have different types, and clears the field
  // just when it is the component being removed. A field that is already null is left alone.
  auto Limpa = [prComponent](auto*& prRef) {
    if (prRef && static_cast<TComponent*>(prRef) == prComponent) prRef = nullptr;
  };
  Limpa(FOKA_EMP_TMOVSERDMEDMGR);
  Limpa(FTOL_OKA_EMP_TMOVSAI_SERMGR);
  Limpa(FTOL_OKA_EMP_TMOVENT_SERMGR);
  Limpa(FLancamentoSaidaMGR);
  Limpa(FParametros);
}

// Leaves a listed column out of an update when the current row has BDIGNORACAMPO equal to 1.
// FindField is used because the column belongs to the staging structure and may not exist in other
// modes. If it is absent, null or has another value, the base class decides.
bool TLancamentoServicoMGR::PodeAddCampoAtu(const std::string& prCampo) {
  if (TField* f = FindField("BDIGNORACAMPO"); f && !f->IsNull() && f->AsInteger() == 1 &&
                                               lancservico::CampoIgnorado(prCampo))
    return false;
  return TLancamentoServico::PodeAddCampoAtu(prCampo);
}

// The parameters are loaded at the first request and kept for the next ones. FreeNotification is
// what lets Notification clear the field if the object is destroyed, so that a later call creates
// it again rather than using a dead pointer.
TDateTime TLancamentoServicoMGR::GetDataSerRecPorExecucao() {
  if (FParametros == nullptr) {
    FParametros = TTPARGERMGR::CreateMgr(this);
    FParametros->FreeNotification(this);
  }
  return FParametros->GetSerRecPorExecucao();
}

// The date that counts for the entry is chosen from the issue date and the execution date,
// according to the movement kind and the date held in the parameters. The inconsistency check and
// BloqueiaLanc both rely on this choice.
TDateTime TLancamentoServicoMGR::GetData() {
  return TVerificaoDataServico::GetData(GetTIPLAN(), GetDATAEMISSAO(), GetDT_EXE_SERV(), GetDataSerRecPorExecucao());
}

// Column-name counterpart of GetData, decided from the same movement kind, issue date and
// parameter date. Change the two together, or a filter on this column would disagree with the date
// the entry shows.
std::string TLancamentoServicoMGR::GetCampoData() {
  if (TVerificaoDataServico::PorExecucao(GetTIPLAN(), GetDATAEMISSAO(), GetDataSerRecPorExecucao()))
    return "BDDT_EXE_SERV";
  return TLancamentoServico::GetCampoData();
}

bool TLancamentoServicoMGR::getNotaCancelada() { return TVerificaoNotasCanceladas::IsCancelada(GetCODSITNF()); }

// The key comes from the server through the proxy on this manager's connection, not from a maximum
// read locally. prQtd is passed on with the request.
int TLancamentoServicoMGR::GetChaveLancamento(int prEmpresa, int prChave, int prQtd) {
  TYKMetodosClient wProxy(&Conexao());
  return wProxy.GetChave_OKA_EMP_TMOVSER(prEmpresa, prChave, prQtd);
}

// Highest final number plus one for the company, species, series and kind. With 41 as the highest
// the result is 42; with no matching entry max is null and coalesce gives 1. Species and series
// are compared in upper case on both sides. The cast makes the maximum numeric: as text, 9 would
// rank above 10.
std::string TLancamentoServicoMGR::GetNovoNumeroDocumento(int prEmpresa, const std::string& prEspecie,
                                                          const std::string& prSerie, int prTipo) {
  std::unique_ptr<TDAOFactory> wDAO(
      TDAOFactory::Create(this, "dmYKEmpresaConsulta", "tbMovimentoServico", "OKA_EMP_TMOVSER", 0, tpTable, ""));
  wDAO->SetConexao(&Conexao());
  wDAO->CommandText(" select coalesce(max(CAST(BDNUMDOCFIM as numeric(15,0))) + 1, 1) BDNUMDOC from oka_emp_tmovser "
                    " where bdcodemp = " +
                    IntToStr(prEmpresa) + " and  upper(BDESPECIE) = " + QuotedStr(AnsiUpperCase(prEspecie)) +
                    " and  upper(BDSERIE) = " + QuotedStr(AnsiUpperCase(prSerie)) + " and  BDTIPLAN = " +
                    IntToStr(prTipo));
  // Read as 64 bits because numeric(15,0) holds up to fifteen digits, more than a 32-bit integer
  // can take.
  return IntToStr(wDAO->FN("BDNUMDOC").AsVariant().AsInt64Def());
}

// The outer join gives one row for each item, and a note without items still comes once with null
// item columns: three items make three rows. The final order keeps the rows of a note together, by
// item order.
std::string TLancamentoServicoMGR::GetSqlNotasServicosExistentes(const Variant& prEmpresa, const TTextoSQL& prFiltro) {
  std::string w =
      "select nota.bdcodemp, nota.bdchave, item.bdordem, nota.bdespecie, nota.bddataemissao, nota.bdCODTER, "
      "nota.bdTIPLAN, nota.bdserie, NOTA.BDSUBSERIE, nota.bdnumdocini, nota.bdnumdocfim, nota.bdcondpgto, "
      "nota.BDVALORNOTA ,item.bdcodnat, item.bdcodatvm from OKA_EMP_TMOVSER nota left outer join "
      "OKA_EMP_TMOVSERITENS item on (item.bdcodemp = nota.bdcodemp and item.bdchave = nota.bdchave) ";
  std::string wCond;
  // Both conditions are optional. With a null company and an empty filter no where clause is
  // written, and the query reads the notes of whatever company.
  if (!VarIsNull(prEmpresa)) wCond = "nota.bdcodemp = " + IntToStr(prEmpresa.AsInt64());
  if (!prFiltro.Texto().empty()) wCond += (wCond.empty() ? "" : " and ") + prFiltro.Texto();
  if (!wCond.empty()) w += "where " + wCond + " ";
  return w + "order by bdcodemp, bdchave, bdordem ";
}

// The field can be written just while the row is being edited or inserted. In another state the
// call does nothing and raises no error.
void TLancamentoServicoMGR::SetNullCHAVETALON() {
  if (GetState() == sdEditDAO || GetState() == sdInsertDAO) FN("BDCHAVETALON").SetAsVariant(Variant());
}

void TLancamentoServicoMGR::ShowTelaChaveNFe() {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoComplNFSeConjugada", this, {TObjetoTela(this)});
}

// The base class has the first word. If it leaves no manager for the stored notes, a plain one is
// created with both flags false, so it carries neither the status histories nor the staging
// objects, and it works on this same connection.
void TLancamentoServicoMGR::SetDAONotasExistentes(const Variant& prEmpresa, const std::string& prFiltro) {
  TLancamentoServico::SetDAONotasExistentes(prEmpresa, prFiltro);
  if (GetDAONotasExistentes() == nullptr) {
    auto* wExistentes = TLancamentoServicoMGR::CreateMgr(this, false, false);
    wExistentes->SetConexao(&Conexao());
    SetDAONotasExistentesMgr(wExistentes);
  }
}

// Puts FFirst back to the value Inicializa gives it, so that a second checking pass starts like
// the first.
void TLancamentoServicoMGR::GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  TLancamentoServico::GetInicioProcessoInconsistencia(prLista);
  FFirst = true;
}

// Checks one entry in a fixed order: base checks, header, items, and last the on-line accounting
// flag, which depends on what the earlier steps added. prLista may be null: the steps still run,
// but the header messages are not recorded.
void TLancamentoServicoMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  // Taken before a message of this entry is added. RetemContabilizacao gets it with the list, and
  // so can tell the messages of this entry from those that were already there.
  const int wQtdAntes = prLista ? prLista->Count() : 0;
  // Refreshes the entry date by the rule in GetData before the base checks run, so the steps that
  // follow find it up to date.
  SetDtLanc(GetData());
  TLancamentoServico::GetInconsistenciaRegistroDAO(prLista);
  const std::string K = QuotedStr(IntToStr(GetCHAVE()));
  const TListaPK wPK = GetObjListaPK();
  // Messages go through here as warnings carrying the entry's key list, so that a message can be
  // traced back to its row. This is also the place where a null list is tolerated.
  auto Msg = [&](const std::string& prTexto) {
    if (prLista) prLista->Add_Atencao("Lançamento - chave " + K + ": " + prTexto, false, &wPK);
  };
  // An existing entry that is blocked skips the header messages, but its items are still checked
  // below and its accounting flag is still set.
  if (!GetLancBloqExistente()) {
    TField& wIni = FN("BDNUMDOCINI");
    TField& wFim = FN("BDNUMDOCFIM");
    if (!wIni.IsNull() && wIni.AsString() == "0") Msg("número do documento inicial não pode ser zero.");
    if (!wFim.IsNull() && wFim.AsString() == "0") Msg("número do documento final não pode ser zero.");
    // The two numbers are compared just when both are present and both convert to 64-bit integers;
    // a number with letters skips this test. From 120 to 115 gives the message, from 120 to 120
    // does not.
    int64_t wNumIni = 0, wNumFim = 0;
    if (!wIni.IsNull() && !wFim.IsNull() && TryStrToInt64(Trim(wIni.AsString()), wNumIni) &&
        TryStrToInt64(Trim(wFim.AsString()), wNumFim) && wNumIni > wNumFim)
      Msg("número do documento final não pode ser menor que o número do documento inicial.");
    if (GetCODTER() == 0) Msg("participante não informado.");
    if (wIni.IsNull() || wFim.IsNull()) Msg("número do documento não informado.");
    // Applies to kind 1, which the review query labels as received. An issued note in a cancelled
    // situation raises no message here.
    if (GetTIPLAN() == 1 && getNotaCancelada()) Msg("nota de serviço com situação cancelada/denegada/inutilizada!");
    if (GetCODCID() == 0) Msg("cidade não informada ou não encontrada na base.");
  }
  GetInconsistenciaRegistroItem(prLista);
  // Looks for the items aggregate by its dataset name and stops at the first one found. The flag
  // is set after the item checks, so that their messages are counted too.
  for (TDAOFactory* a : GetAggregates()) {
    if (a->GetDataSetName() != "tbMovimentoServicoItens") continue;
    if (auto* wItens = dynamic_cast<TLancamentoItemPadraoMGR*>(a))
      wItens->SetLancOnLineInconsistente(RetemContabilizacao(prLista, wQtdAntes));
    break;
  }
}

// Builds the statement of the review grid, one row for each inconsistency recorded in the current
// import session. For a huge file it returns empty text, so the caller must accept that there is
// no statement.
std::string TLancamentoServicoMGR::GetSQLInconsistencias() {
  if (GetHugeFileForTpIntegracao()) return std::string();
  // The company's on-line accounting plan in the working period. It is the same for the whole
  // grid, so it is read once here and written into the text; a null plan shows as blank.
  const Variant wPlano = Conexao().ValorSQL("SELECT SP.BDCODPLANOONLINE FROM SP_CONSULTAEMPRESAS_SIS(" +
                                            IntToStr(GetRefMicro()) + ", " + IntToStr(FCodEmpresa) + ", NULL) SP");
  const std::string P = VarIsNull(wPlano) ? std::string() : IntToStr(wPlano.AsInt64());
  // SQL expression for the end of some descriptions. Plan 12, CFOP 1933001 and condition 1 give "
  // (plano: 12 - CFOP: 1.933-001 - condição: Prazo). ". If the nature is not found in its table,
  // the plan alone is shown. A condition other than 0 or 1, null included, reads as Outras.
  const std::string S =
      "' (plano: " + P +
      "'||IIF(N.BDCODNAT IS NOT NULL, ' - CFOP: '|| SUBSTRING(N.BDCODNAT FROM 1 FOR 1)||'.'|| SUBSTRING(N.BDCODNAT "
      "FROM 2 FOR 3)||'-'||SUBSTRING(N.BDCODNAT FROM 5 FOR 3) "
      "||' - condição: '||TRIM(IIF(I.BDCONDPGTO = 0, 'Vista', IIF(I.BDCONDPGTO = 1, 'Prazo', 'Outras')))||'', "
      "'')||'). '";
  const std::string wSessao = IntToStr(GetSessaoImp());
  // The inner join drops a record whose code is not in TINCONSISTENCIAS, while the outer joins
  // keep records without a known nature or product. The product is shown for code 170. The kind
  // reads 'emitido' for BDTIPLAN 0 and 'recebidos' otherwise, even when the staged header is not
  // found.
  return "SELECT I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEM, I.BDORDEMPRO, I.BDCODPLANOONLINE, "
         "I.BDCODINCONSISTENCIA, I.BDCONDPGTO, I.BDCODNAT, N.BDCLASSIFICACAO AS BDCLASSIFICACAONAT, "
         "'Chave ' || I.BDCHAVE || IIF(I.BDORDEM IS NOT NULL, ', Ordem ' || I.BDORDEM, '') || "
         "IIF(I.BDORDEMPRO IS NOT NULL, ', Ordem produto ' || I.BDORDEMPRO, '') || "
         "IIF(I.BDCODINCONSISTENCIA = 170 AND A.BDCODPROD IS NOT NULL, ', Produto ' || A.BDCODPROD, '') || ': ' || "
         "COALESCE(INCO.BDDESCRICAO, '') || IIF(I.BDCODINCONSISTENCIA IN (27, 29, 30, 39, 40, 41, 42, 43, 44, 128, 28, "
         "31, 32, 145), " +
         S +
         ", '') AS BDDESCRICAO, "
         "TRIM('Lançamento de serviços ' || IIF((SELECT FIRST 1 T.BDTIPLAN FROM TMP_OKA_EMP_TMOVSER_TEMP T WHERE "
         "T.BDSESSAO = I.BDSESSAO AND T.BDCODEMP = I.BDCODEMP AND T.BDCHAVE = I.BDCHAVE) = 0, 'emitido', "
         "'recebidos')) AS BDINCONSISTENCIA "
         "FROM OKA_INCON_TMOVSER I "
         "JOIN TINCONSISTENCIAS INCO ON (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
         "LEFT JOIN OKA_BASE_TNATOP N ON (N.BDCODNAT = I.BDCODNAT) "
         "LEFT JOIN OKA_EMP_TA170 A ON (A.BDCODEMP = I.BDCODEMP AND A.BDCHAVE = I.BDCHAVE AND A.BDORDEM = I.BDORDEM "
         "AND A.BDNUM_ITEM = I.BDORDEMPRO) "
         "WHERE I.BDSESSAO = " +
         wSessao;
}

// Turns the column and text typed in the search screen into a statement around prSelect. The
// column name picks one of four forms: participant name, date, document number or plain text.
// Without a column there is nothing to search, and the result is empty text.
std::string TLancamentoServicoMGR::GetSQLConsultaF9(const std::string& /*prCampoOrdem*/, const std::string& prFiltro,
                                                    bool /*prAscendente*/, bool /*prSomenteEstrutura*/,
                                                    int /*prReferencia*/, bool prQualquerParte,
                                                    const std::string& prCampoFiltro, const std::string& prSelect) {
  if (prCampoFiltro.empty()) return std::string();
  // The field names come from the screen's columns: only plain names go into the statement.
  const std::string M = prQualquerParte ? "%" : "";
  const std::string wCampoUp = UpperCase(prCampoFiltro);
  // Removes what comes before the first dot, so ter.BDNOMETER becomes BDNOMETER and a name without
  // a dot stays as it is. It is needed where the caller's alias does not apply, as in the outer
  // select, whose alias is ser.
  auto SemAlias = [&]() {
    const size_t p = prCampoFiltro.find('.');
    return p == std::string::npos ? prCampoFiltro : prCampoFiltro.substr(p + 1);
  };
  auto Nome = [](const std::string& prNome) {
    TTextoSQL w;
    w.Identificador(prNome);
    return w.Texto();
  };
  // The name search goes inside the caller's select, at the comment markers it carries, instead of
  // around it. Making the participant join an inner one drops entries without a matching
  // participant. This path returns early, so the limit of 99 rows added at the end does not apply
  // to it.
  if (wCampoUp.find("BDNOMETER") != std::string::npos) {
    const std::string F = Nome(SemAlias());
    std::string w = StringReplace(prSelect, "/*wherenome*/",
                                  "where  UPPER(" + F + ")  LIKE " + QuotedStr(M + AnsiUpperCase(prFiltro) + "%"),
                                  {rfReplaceAll});
    w = StringReplace(w, "/*OrderByNome*/", "order by (UPPER(BDNOMETER collate WIN_PTBR))", {rfReplaceAll});
    return StringReplace(w, "LEFT OUTER JOIN/*joinnome*/", "INNER JOIN", {rfReplaceAll});
  }
  std::string wCond;
  // The date is turned into day, month and year digits so it can be searched as typed: 2024-03-15
  // becomes 15032024, and the text 1503 finds 15 March of whatever year. The filter therefore has
  // to come without separators.
  if (wCampoUp.find("BDDAT") != std::string::npos) {
    const std::string F = Nome(prCampoFiltro);
    wCond = "substring(cast(" + F + " as char(10)) from 9 for 2) || substring(cast(" + F +
            " as char(10)) from 6 for 2) || substring(cast(" + F + " as char(10)) from 1 for 4) like " +
            QuotedStr(M + prFiltro + "%");
  } else if (wCampoUp.find("BDNUMDOCINI") != std::string::npos || wCampoUp.find("BDNUMDOCFIM") != std::string::npos) {
    // Document numbers are matched in the middle of the text even when prQualquerParte is false:
    // 45 finds 1450.
    wCond = " UPPER(" + Nome(prCampoFiltro) + ")  LIKE " + QuotedStr("%" + AnsiUpperCase(prFiltro) + "%");
  } else {
    wCond = " UPPER(ser." + Nome(SemAlias()) + ")  LIKE " + QuotedStr(M + AnsiUpperCase(prFiltro) + "%");
  }
  // The caller's select becomes a derived table, so the condition can use its output columns, and
  // the list is cut at 99 rows.
  return " select first 99 * from (" + prSelect + ") ser where " + wCond;
}

// ---- totals of the consultation screen ------------------------------------------------------

std::string TLancamentoServicoMGR::GetSubSelect(const std::string& prSubSelect) {
  // Source of the totals: the whole table when there is no select, or the given select in
  // brackets. The limit of 99 rows is taken out so that the totals cover the entries beyond the
  // ones listed.
  const std::string w = prSubSelect.empty() ? std::string("oka_emp_tmovser") : "(" + prSubSelect + ")";
  return StringReplace(w, "first 99", "", {rfReplaceAll, rfIgnoreCase});
}

// Common body of the four totals. prGrupoSelect may carry column aliases; prGrupo may not, as it
// is used in the group by and order by. prJuncao brings the join that the grouping columns need,
// if there is one. Cancelled notes are left out.
std::string TLancamentoServicoMGR::GetConsultaTotal(const TTextoSQL& prCondEmpresa, int prMes, int prAno,
                                                    const std::string& prSubSelect, const std::string& prGrupo,
                                                    const std::string& prGrupoSelect, const std::string& prJuncao) {
  SetCompentencia(GetRefMicro());
  // Withholdings and deductions belong to the note, not to the item, so they are joined to its
  // first item alone. Otherwise the items would multiply them: a withheld ISS of 50 on a note with
  // three items would add 150. The amount falls in the group of that first item.
  const std::string wPrimeiroItem =
      "(select first 1 ser.bdordem from oka_emp_tmovseritens ser where ser.bdcodemp = M.BDCODEMP and ser.bdchave = "
      "M.BDchave order by ser.bdordem)";
  // The items are joined with an inner join, so a note without items does not enter the totals,
  // and BDTOTALLAN counts items. The text ends in an open "and" that the period below must
  // complete.
  std::string w = "select M.bdcodemp, m.bdTIPLAN, m.bdreflan, " + prGrupoSelect +
                  ", COUNT(i.bdordem) BDTOTALLAN, "
                  "SUM(I.BDVLRCONTAB) as BDVLRCONTAB, SUM(I.BDBCISSSER) as BDBCISSSER, SUM(I.BDVLRISSSER) as BDVLRISSSER, "
                  "SUM(I.BDISENTASISSSER) as BDISENTASISSSER, SUM(I.BDOUTRASISSSER) as BDOUTRASISSSER, "
                  "SUM(I.BDBCIRSER) as BDBCIRSER, SUM(I.BDVLRIRSER) as BDVLRIRSER, "
                  "SUM(I.BDACREDEDUIRSER) as BDACREDEDUIRSER, SUM(r.BDVLRPIS) as BDVLRPISRET, "
                  "SUM(r.BDVLRCOFINS) as BDVLRCOFINSRET, SUM(r.BDVLRCSOCIAL) as BDVLRCSOCIAL, "
                  "SUM(I.BDVLRPIS) as BDVLRPIS, SUM(I.BDVLRCOFINS) as BDVLRCOFINS, SUM(r.BDISSRET) as BDISSRET, "
                  "SUM(T.BDRETINSS) as BDRETINSS, "
                  "SUM(Coalesce(I.BDIBS_BASE, 0)) as BDIBS_BASE, SUM(Coalesce(I.BDIBS_VALOR, 0)) as BDIBS_VALOR, "
                  "SUM(Coalesce(I.BDIBS_NAOTRIBU, 0)) as BDIBS_NAOTRIBU, SUM(Coalesce(I.BDCBS_BASE, 0)) as BDCBS_BASE, "
                  "SUM(Coalesce(I.BDCBS_VALOR, 0)) as BDCBS_VALOR, SUM(Coalesce(I.BDCBS_NAOTRIBU, 0)) as "
                  "BDCBS_NAOTRIBU "
                  " from " +
                  GetSubSelect(prSubSelect) +
                  " m join OKA_EMP_TMOVserITENS i on (m.bdcodemp = i.bdcodemp and m.bdchave = i.bdchave)"
                  " left outer join OKA_EMP_TMOVSERRET r on (m.bdcodemp = r.bdcodemp and m.bdchave = r.bdchave and "
                  "I.bdordem = " +
                  wPrimeiroItem +
                  ") "
                  " left outer join OKA_EMP_TMOVSERDED T on (m.bdcodemp = T.bdcodemp and m.bdchave = T.bdchave and "
                  "I.bdordem = " +
                  wPrimeiroItem + ") " + prJuncao + " where " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("m") +
                  " and (" + (prCondEmpresa.Texto().empty() ? std::string("1 = 1") : prCondEmpresa.Texto()) + ") and";
  // The period is compared as a yyyymm number, hence the two-digit month: month 3 of 2024 gives
  // 202403. A month of zero or less takes the whole year, from 202401 to 202412.
  const std::string Y = IntToStr(prAno);
  if (prMes > 0)
    w += " (bdreflan = " + Y + PadLeft(IntToStr(prMes), 2, '0') + ")";
  else
    w += " (bdreflan >= " + Y + "01" + " and bdreflan <= " + Y + "12" + ")";
  const std::string wOrdem = "M.bdcodemp, m.bdTIPLAN, m.bdreflan, " + prGrupo;
  return w + " group by " + wOrdem + " order by " + wOrdem;
}

std::string TLancamentoServicoMGR::GetConsultaTotalLanPorAliquota(const TTextoSQL& prCondEmpresa, int prMes, int prAno,
                                                                  const std::string& prSubSelect) {
  return GetConsultaTotal(prCondEmpresa, prMes, prAno, prSubSelect, "i.BDALIQREDISSSER", "i.BDALIQREDISSSER", "");
}

std::string TLancamentoServicoMGR::GetConsultaTotalLanPorCFOP(const TTextoSQL& prCondEmpresa, int prMes, int prAno,
                                                              const std::string& prSubSelect) {
  return GetConsultaTotal(prCondEmpresa, prMes, prAno, prSubSelect, "I.BDCODNAT", "I.BDCODNAT", "");
}

// The city name comes from an outer join, so entries whose city code is not in tcidade still
// count, grouped under a null name.
std::string TLancamentoServicoMGR::GetConsultaTotalLanPorCidade(const TTextoSQL& prCondEmpresa, int prMes, int prAno,
                                                                const std::string& prSubSelect) {
  return GetConsultaTotal(prCondEmpresa, prMes, prAno, prSubSelect, "m.bdcodcid, c.bdnomcid", "m.bdcodcid, c.bdnomcid",
                          " left outer join tcidade c on (m.bdcodcid = c.bdcodcid)");
}

std::string TLancamentoServicoMGR::GetConsultaTotalLanPorAtividade(const TTextoSQL& prCondEmpresa, int prMes, int prAno,
                                                                   const std::string& prSubSelect) {
  // A blank code and an activity that is not found both fall into group '0'. The expression is
  // written out again for the grouping because the alias belongs to the select list.
  const std::string wCodigo = "Coalesce(NullIf(ATVM.BDCODMUNATVM, ''), '0')";
  return GetConsultaTotal(prCondEmpresa, prMes, prAno, prSubSelect, wCodigo, wCodigo + " as BDCODMUNATVM",
                          " left join TATVMUNICIPAL ATVM on (ATVM.BDCODATVM = I.BDCODATVM) ");
}

void TLancamentoServicoMGR::ChamaTelaTotais(TComponent* prSender, const char* prTela) {
  // The screen reads the list while it is opened (screens run to their end inside the call).
  auto wLista = std::make_unique<TStringList>();
  // The list carries a single string, the manager's current statement, which is how the totals
  // screen learns which consultation it was opened from.
  wLista->Add(GetSQLCommandText());
  TPackagesUtil::CarregaFormParamsObj(prTela, prSender, {TObjetoTela(static_cast<TObject*>(wLista.get()))});
}

// This and the next three methods differ just in the screen they open; the statement handed over
// is the same.
void TLancamentoServicoMGR::ChamaTelaTotaisPorAliquota(TComponent* prSender) {
  ChamaTelaTotais(prSender, "TfrConsultaTotLanEspAliquota");
}
void TLancamentoServicoMGR::ChamaTelaTotaisPorCFOP(TComponent* prSender) {
  ChamaTelaTotais(prSender, "TfrConsultaTotLanEspNaturezaSer");
}
void TLancamentoServicoMGR::ChamaTelaTotaisPorCidade(TComponent* prSender) {
  ChamaTelaTotais(prSender, "TfrConsultaTotLanEspCidade");
}
void TLancamentoServicoMGR::ChamaTelaTotaisPorAtividade(TComponent* prSender) {
  ChamaTelaTotais(prSender, "TfrConsultaTotLanEspAtividade");
}

// ---- import checks: repetitions, cancellation after the import, payroll ---------------------

namespace lancservico {

// Digits of the participant's registration number: 11 for an individual (CPF), 14 for a company.
constexpr const char* cDigitosTerceiro =
    "char_length(replace(replace(replace(replace(coalesce(ter.BDCGCTER, ''), '.', ''), '-', ''), '/', ''), ' ', ''))";

// Where the rows checked come from: the work tables of the rows held in memory, or the session
// tables of the staged ones (those of one session).
struct TOrigemRepetidos {
  std::string FCabecalho;  // "from ... tmp"
  std::string FItens;      // "join ... tmpitens on (...)"
  // Either empty or ending in " and ", so that the condition which follows can be appended
  // directly in both cases.
  std::string FFiltro;     // condition on tmp, ahead of the others
};

// A session of zero or less means the rows held in memory, whose work tables need no filter. For
// staged rows the session is in both the filter and the item join; without it, items of another
// session with the same company and key would be paired.
TOrigemRepetidos OrigemRepetidos(int prSessao) {
  if (prSessao <= 0)
    return {"from TMP_OKA_EMP_TMOVSER tmp ",
            "join TMP_OKA_EMP_TMOVSERITENS tmpitens on (tmpitens.BDCODEMP = tmp.BDCODEMP and tmpitens.BDCHAVE = "
            "tmp.BDCHAVE) ",
            ""};
  TTextoSQL f("tmp.BDSESSAO = ");
  f << prSessao << " and ";
  return {"from TMP_OKA_EMP_TMOVSER_TEMP tmp ",
          "join TMP_OKA_EMP_TMOVSERITENS_TEMP tmpitens on (tmpitens.BDSESSAO = tmp.BDSESSAO and tmpitens.BDCODEMP = "
          "tmp.BDCODEMP and tmpitens.BDCHAVE = tmp.BDCHAVE) ",
          f.Texto()};
}

// The participant joined for the parts that compare its registration number only (the others would
// read it for every entry checked and never look at it).
std::string ParteRepetidos(const TOrigemRepetidos& prOrigem, const std::string& prCondicao, bool prItens,
                           const std::string& prFiltroItens, bool prTerceiro) {
  // The parts share these same four columns in this order, which the union all that joins them
  // requires.
  std::string w = "select tmp.BDCHAVE, SER.bdchave AS BDCHAVESER, SER.bdcodsitnf, SER.BDCODEMP " + prOrigem.FCabecalho;
  // This join has to come before the one on the stored entry, because prCondicao may refer to ter.
  if (prTerceiro) w += "left join TTERCEIRO ter on (ter.BDCODTER = tmp.BDCODTER) ";
  if (prItens) w += prOrigem.FItens;
  w += "left join OKA_EMP_TMOVSER ser on (" + prCondicao + ") ";
  // The item filter uses both itens and tmpitens, so a caller that passes one must also ask for
  // the items.
  if (prItens) w += "left join OKA_EMP_TMOVSERITENS itens on (itens.BDCODEMP = ser.BDCODEMP and itens.BDCHAVE = ser.BDCHAVE) ";
  // Requiring a stored company turns the outer join into a plain match: checked entries with no
  // stored pair give no row.
  w += "where " + prOrigem.FFiltro + "ser.BDCODEMP is not null " + prFiltroItens;
  return w;
}

// Whether an entry checked has a stored entry of its company and movement kind the parts could pair
// it with: every part asks for the same company and kind, and, when all of them compare the numbers
// (prNumero, prNumeroCond), for the entry's first number or none (read by the index on the number).
// One probe an entry, stopping at the first found; none found, the parts cannot find anything and
// are not run (each reads every entry checked with its items, for each part).
std::string CandidatosRepetidos(const TOrigemRepetidos& prOrigem, bool prNumero, const std::string& prNumeroCond) {
  return "select first 1 1 " + prOrigem.FCabecalho + "where " + prOrigem.FFiltro +
         "exists (select first 1 1 from OKA_EMP_TMOVSER ser where (ser.BDCODEMP = tmp.BDCODEMP) and " +
         (prNumero ? prNumeroCond + " and " : std::string()) + "(ser.BDTIPLAN = tmp.BDTIPLAN))";
}

}  // namespace lancservico

// Writes the repetition query from the configured rule without running it. With the eight criteria
// on, fixed comparisons are used; otherwise one comparison is put together from the criteria that
// are on. prCandidatos may be null; if given, it receives the cheaper probe to run first.
std::string TLancamentoServicoMGR::GetSQLLancamentosRepetidos(int prSessao, std::string* prCandidatos) {
  using namespace lancservico;
  const TOrigemRepetidos O = OrigemRepetidos(prSessao);
  TConfLancRepetidosMGR* R = GetDAOConfLancRepetidos();
  if (R == nullptr) {
    CriaDAOConfLancRepetidos();
    R = GetDAOConfLancRepetidos();
  }
  // Loaded again on each call, so a change in the configuration takes effect at the next check.
  R->CarregaConfiguracao();
  const bool wFolha = (WP_SISTEMAS() & cSistemaFolha) != 0;
  const bool wNr = R->GetNRNOTASER(), wNat = R->GetNATOPSER(), wSerie = R->GetSERIESER(), wEsp = R->GetESPECIESER(),
             wData = R->GetDATAEMISER(), wPart = R->GetPARTSER(), wChaveNF = R->GetCHAVENFSER(),
             wAtvm = R->GetCODATVMSER();
  const bool wCompleta = wNr && wNat && wSerie && wEsp && wData && wPart && wChaveNF && wAtvm;
  // A missing activity counts as 0 on both sides, so two items without an activity are equal
  // instead of failing on null.
  const std::string A = "(coalesce(itens.BDCODATVM, 0) = coalesce(tmpitens.BDCODATVM, 0) + 0)";
  const std::string wFiltroA = wAtvm ? " and " + A : std::string();
  // The stored entries of the staged one's first number, read by the company's index on it (the
  // comparisons below wrap the stored columns, so by themselves they walk every entry of the
  // company for each staged one): the number itself, or none when the staged one is blank or null
  // (coalesce makes the two equal). It lets through only what the full comparison then decides.
  const std::string N = "(ser.BDNUMDOCINI = coalesce(tmp.BDNUMDOCINI, '') or ser.BDNUMDOCINI is null)";
  const std::string E =
      "((ser.BDCODEMP = tmp.BDCODEMP) and " + N + " and (ser.BDTIPLAN = tmp.BDTIPLAN) and coalesce(ser.BDNUMDOCINI,'') = "
      "coalesce(tmp.BDNUMDOCINI,'') and coalesce(ser.BDNUMDOCFIM,'') = coalesce(tmp.BDNUMDOCFIM,'') and "
      "coalesce(UPPER(SER.bdESPECIE), '') = coalesce(UPPER(TMP.bdESPECIE), '') and coalesce(UPPER(SER.bdserie), '') = "
      "coalesce(UPPER(TMP.bdserie), '') and coalesce(UPPER(SER.bdsubserie), '') = coalesce(UPPER(TMP.bdsubserie), '') "
      "and (ser.BDDATAEMISSAO = tmp.BDDATAEMISSAO) and coalesce(UPPER(SER.bdCHAVENFE), '') = "
      "coalesce(UPPER(TMP.bdCHAVENFE), '') )";
  // Drops the outer brackets of E, adds the participant and closes them again. This works because
  // E begins and ends with its own pair of brackets; keep them when changing E.
  const std::string Rt = "(" + E.substr(1, E.size() - 2) + " and (ser.BDCODTER = tmp.BDCODTER))";
  // Received notes from individuals are paired by numbers and participant alone. Species, series,
  // issue date and NFe key are left out, so the match is wider than the one for companies.
  const std::string wIndividuos =
      "(ser.BDCODEMP = tmp.BDCODEMP) and " + N + " and (ser.BDTIPLAN = tmp.BDTIPLAN) and coalesce(ser.BDNUMDOCINI,'') = "
      "coalesce(tmp.BDNUMDOCINI,'') and coalesce(ser.BDNUMDOCFIM,'') = coalesce(tmp.BDNUMDOCFIM,'') and "
      "(ser.BDCODTER = tmp.BDCODTER) and (ser.BDTIPLAN = 1) and (" +
      std::string(cDigitosTerceiro) + " = 11)";
  const std::string wEmpresas = Rt + " and (ser.BDTIPLAN = 1) and (" + cDigitosTerceiro + " = 14)";
  std::vector<std::string> wPartes;
  // Under the full rule, received notes also compare the participant, while issued ones do not.
  // With the payroll present, received notes are further split into individuals and companies,
  // each with its own comparison.
  if (wCompleta) {
    if (wFolha) {
      wPartes.push_back(ParteRepetidos(O, wIndividuos, true, wFiltroA, true));
      wPartes.push_back(ParteRepetidos(O, wEmpresas, true, wFiltroA, true));
      wPartes.push_back(ParteRepetidos(O, E + " and (ser.BDTIPLAN = 0)", true, wFiltroA, false));
    } else {
      wPartes.push_back(ParteRepetidos(O, "(ser.BDTIPLAN = 0) and " + E, true, wFiltroA, false));
      wPartes.push_back(ParteRepetidos(O, "(ser.BDTIPLAN = 1) and " + Rt, true, wFiltroA, false));
    }
  } else {
    // With the payroll present, its two comparisons are added even under a partial rule, here
    // without looking at items. The same pair may then come from more than one part.
    if (wFolha) {
      wPartes.push_back(ParteRepetidos(O, wIndividuos, false, "", true));
      wPartes.push_back(ParteRepetidos(O, wEmpresas, false, "", true));
    }
    // Company and kind are compared whatever the rule; each criterion that is on narrows the
    // match. Fewer criteria therefore mean more entries taken as repeated.
    std::string wCab = "(ser.BDCODEMP = tmp.BDCODEMP) and (ser.BDTIPLAN = tmp.BDTIPLAN) ";
    if (wNr)
      wCab += " and " + N + " and coalesce(ser.BDNUMDOCINI,'') = coalesce(tmp.BDNUMDOCINI,'') and "
              "coalesce(ser.BDNUMDOCFIM,'') = coalesce(tmp.BDNUMDOCFIM,'')";
    if (wData) wCab += " and (tmp.BDDATAEMISSAO = ser.BDDATAEMISSAO)";
    if (wSerie) wCab += " and coalesce(UPPER(SER.bdserie), '') = coalesce(UPPER(TMP.bdserie), '')";
    if (wEsp) wCab += " and coalesce(UPPER(SER.bdESPECIE), '') = coalesce(UPPER(TMP.bdESPECIE), '')";
    if (wPart) wCab += " and (ser.BDCODTER = tmp.BDCODTER)";
    if (wChaveNF) wCab += " and coalesce(UPPER(SER.bdCHAVENFE), '') = coalesce(UPPER(TMP.bdCHAVENFE), '')";
    // These are inner joins, so this part needs items on both sides. Rows multiply by item: two
    // staged and three stored items with no item criterion give six rows for the same pair.
    std::string wItens = "join OKA_EMP_TMOVSERITENS itens on ((itens.BDCODEMP = ser.BDCODEMP) and (itens.BDCHAVE = ser.BDCHAVE) ";
    if (wNat) wItens += " and (itens.BDCODNAT = tmpitens.BDCODNAT)";
    if (wAtvm) wItens += " and " + A;
    wItens += ") ";
    wPartes.push_back("select tmp.BDCHAVE, SER.bdchave AS BDCHAVESER, SER.bdcodsitnf, SER.BDCODEMP " + O.FCabecalho +
                      O.FItens + "left join OKA_EMP_TMOVSER ser on (" + wCab + ") " + wItens + "where " + O.FFiltro +
                      "ser.BDCODEMP is not null ");
  }
  // (The payroll's parts compare the numbers whatever the rule; the full rule's too.)
  if (prCandidatos) *prCandidatos = CandidatosRepetidos(O, wCompleta || wNr, N);
  std::string w;
  // The parts are joined without removing duplicates, which is left to
  // RegistraLancamentosRepetidos.
  for (const std::string& p : wPartes) w += (w.empty() ? "" : " union all ") + p;
  return w;
}

// Fills FListaRecNoExistentes in three steps: makes the rows reachable by SQL, rules out cheaply
// the cases that cannot repeat, and then runs the full comparison.
void TLancamentoServicoMGR::CarregaLancamentosRepetidos() {
  if (!FHugeFileForTpIntegracao) {
    // Rows held in memory must be in the work tables, header and items, before the query below
    // reads them. For a huge file they are read from the session's staging tables instead.
    CreateTemporaryTable(true);
    for (TDAOFactory* a : GetAggregates())
      if (a->GetDataSetName() == "tbMovimentoServicoItens") {
        a->CreateTemporaryTable(true);
        break;
      }
  }
  if (FHugeFileForTpIntegracao) {
    // A session of one company that has no stored service entry (its first run) can repeat none:
    // two looks along the keys, instead of a probe for each staged entry.
    const auto wEmpresas = sessao_documentos::EmpresasSessao(Conexao(), "TMP_OKA_EMP_TMOVSER_TEMP", GetSessaoImp());
    // No company means that nothing is staged. When there is a second company the shortcut does
    // not apply, and the candidate probe further down decides.
    if (!wEmpresas.Primeira) return;
    if (!wEmpresas.Outra) {
      TTextoSQL q("select first 1 1 from OKA_EMP_TMOVSER where BDCODEMP = ");
      q << *wEmpresas.Primeira;
      if (Conexao().ValorSQL(q.Texto()).IsNull()) return;
    }
  }
  std::string wCandidatos;
  const std::string wSQL = GetSQLLancamentosRepetidos(FHugeFileForTpIntegracao ? GetSessaoImp() : 0, &wCandidatos);
  // An empty probe ends the check here, without running the full comparison.
  if (Conexao().ValorSQL(wCandidatos).IsNull()) return;
  RegistraLancamentosRepetidos(wSQL);
}

// The map goes from the key of the checked entry to the stored entry it repeats. prSQL has to
// return BDCHAVE, BDCHAVESER, BDCODSITNF and BDCODEMP.
void TLancamentoServicoMGR::RegistraLancamentosRepetidos(const std::string& prSQL) {
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(this));
  wSQL->SetConexao(&Conexao());
  wSQL->CommandText(prSQL);
  for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) {
    const int wChave = wSQL->FN("BDCHAVE").AsInteger();
    // The first pair read is kept. Later rows with the same key, whether from other items, other
    // parts or another stored entry, are skipped, and so is a record that was in the map before
    // this call.
    if (FListaRecNoExistentes.count(wChave)) continue;
    FListaRecNoExistentes[wChave] = {wSQL->FN("BDCODEMP").AsInteger(), wSQL->FN("BDCHAVESER").AsInteger(),
                                     wSQL->FN("BDCODSITNF").AsInteger(), false};
  }
}

// Writes the value in the rows of one entry, in the given dataset and in its aggregates at
// whatever depth. A dataset that is empty or lacks BDEDITCHAVE is not written, but its aggregates
// are still visited. A null prValor clears the field.
void TLancamentoServicoMGR::SetEditChaveAggregate(TDAOFactory* prDAO, int prEmpresa, const Variant& prValor,
                                                  int prChave) {
  if (prDAO == nullptr) return;
  if (!prDAO->IsEmpty() && prDAO->FindField("BDEDITCHAVE") != nullptr) {
    // The scan moves the cursor, so the position is kept and put back afterwards; callers go on
    // working on the same current row.
    const int wRecNo = prDAO->GetRecNo();
    for (prDAO->First(); !prDAO->Eof(); prDAO->Next()) {
      // Company and key are both tested because the dataset may hold rows of other entries, which
      // must stay as they are.
      if (prDAO->FN("BDCODEMP").AsInteger() != prEmpresa || prDAO->FN("BDCHAVE").AsInteger() != prChave) continue;
      prDAO->Edit();
      prDAO->FN("BDEDITCHAVE").SetAsVariant(prValor);
      prDAO->Post();
    }
    if (wRecNo > 0) prDAO->SetRecNo(wRecNo);
  }
  for (TDAOFactory* a : prDAO->GetAggregates()) SetEditChaveAggregate(a, prEmpresa, prValor, prChave);
}

// Adds a line to the status history and then gives the header the same status, 2. The history
// comes first, so if posting it fails the header keeps its old status.
void TLancamentoServicoMGR::AtualizarStatusNota(int prChaveBanco) {
  auto* wStatus = dynamic_cast<TOKA_EMP_TMOVSTATUS_PADRAOMGR*>(FOKA_EMP_TMOVSTATUS);
  // Raised before a row is touched, so a manager created without the status history changes
  // nothing.
  if (wStatus == nullptr) throw Exception("Histórico de status do lançamento de serviço não disponível.");
  const int wEmp = GetCODEMP();
  // Two keys are at work. The next order number is looked up by the key in the database, where the
  // earlier history is, while the new line takes the key of the row in memory.
  const int wOrdem = wStatus->GetNovaOrdem(wEmp, prChaveBanco);
  wStatus->Append();
  wStatus->FN("BDCODEMP").SetAsInteger(wEmp);
  wStatus->FN("BDCHAVE").SetAsInteger(GetCHAVE());
  wStatus->FN("BDORDEMSTATUS").SetAsInteger(wOrdem);
  wStatus->FN("BDCODUSU").SetAsInteger(WP_CODIGOUSUARIO());
  wStatus->FN("BDCODTIPO").SetAsInteger(200);
  wStatus->FN("BDCODSTATUSLAN").SetAsInteger(2);
  wStatus->FN("BDJUSTIFICATIVA").SetAsString("Nota lançada pela folha de pagamento e atualizada na escrita fiscal");
  wStatus->FN("BDDATASTATUS").SetAsDateTime(Date());
  wStatus->FN("BDHORA").SetAsDateTime(Now());
  wStatus->FN("BDREADONLY").SetAsString("TRUE");
  wStatus->FN("BDCODORISTATUS").SetAsInteger(3);
  wStatus->FN("BDCODJUS").SetAsInteger(26);
  wStatus->Post();
  // Records the number just used under the database key, after the line has been posted.
  wStatus->SetNovaOrdem(wEmp, prChaveBanco, wOrdem);
  Edit();
  FN("BDCODSTATUSLAN").SetAsInteger(2);
  Post();
}

// Cuts the entry's link with the payroll: clears the link fields, empties the edit keys and
// deletes the status lines. Failures are not thrown: the result is false, after an attempt to put
// the previous values back.
bool TLancamentoServicoMGR::DisvincularNotaRH() {
  const int wEmp = GetCODEMP();
  const int wChave = GetCHAVE();
  // Read before the first change, since the handler below needs the old values after they have
  // been overwritten.
  const Variant wVinculoAnt = FN("BDVINCULORH").AsVariant();
  const Variant wBancoAnt = FN("BDCHAVEBANCO").AsVariant();
  // The keys to update of the entry and its aggregates, to put back on failure.
  std::vector<std::pair<TDAOFactory*, std::vector<std::pair<int, Variant>>>> wEditChaves;
  // Notes the row number and edit key of the entry's rows, dataset by dataset, and goes down into
  // the aggregates. It is a std::function because the lambda calls itself.
  std::function<void(TDAOFactory*)> Guarda = [&](TDAOFactory* d) {
    if (d->FindField("BDEDITCHAVE") != nullptr && !d->IsEmpty()) {
      const int wRecNo = d->GetRecNo();
      std::vector<std::pair<int, Variant>> w;
      for (d->First(); !d->Eof(); d->Next())
        if (d->FN("BDCODEMP").AsInteger() == wEmp && d->FN("BDCHAVE").AsInteger() == wChave)
          w.emplace_back(d->GetRecNo(), d->FN("BDEDITCHAVE").AsVariant());
      if (wRecNo > 0) d->SetRecNo(wRecNo);
      wEditChaves.emplace_back(d, std::move(w));
    }
    for (TDAOFactory* a : d->GetAggregates()) Guarda(a);
  };
  const int wRecNo = GetRecNo();
  try {
    Guarda(this);
    SetRecNo(wRecNo);
    Edit();
    FN("BDVINCULORH").SetAsString("FALSE");
    FN("BDCHAVEBANCO").SetAsInteger(0);
    Post();
    // Runs after the header has been posted, because it walks and edits this same dataset.
    SetEditChaveAggregate(this, wEmp, Variant(), wChave);
    // An entry may have several status lines. Each search finds one still left and the loop ends
    // when there are none.
    if (FOKA_EMP_TMOVSTATUS != nullptr)
      while (FOKA_EMP_TMOVSTATUS->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)}))
        FOKA_EMP_TMOVSTATUS->Delete();
    return true;
  } catch (const std::exception&) {
    try {
      // A half-made edit is cancelled first, so that the restore does not move between rows with a
      // change pending.
      if (GetState() == sdEditDAO || GetState() == sdInsertDAO) Cancel();
      for (auto& [d, wLinhas] : wEditChaves)
        for (auto& [r, v] : wLinhas) {
          d->SetRecNo(r);
          d->Edit();
          d->FN("BDEDITCHAVE").SetAsVariant(v);
          d->Post();
        }
      // The loop above may have left the cursor on another row, so it returns to the entry before
      // the link fields are written back.
      SetRecNo(wRecNo);
      Edit();
      FN("BDVINCULORH").SetAsVariant(wVinculoAnt);
      FN("BDCHAVEBANCO").SetAsVariant(wBancoAnt);
      Post();
    } catch (const std::exception&) {
      // The first failure is the one reported; the row is left as the restore could make it.
    }
    return false;
  }
}

namespace lancservico {
// One holder shared by the whole process, created at first use, so it does not depend on the order
// in which static objects are built.
TConsultaImportacaoServico& ConsultaImportacao() {
  static TConsultaImportacaoServico w;
  return w;
}
}  // namespace lancservico

// Installs a new query and returns the previous one, so the caller can put it back when done. An
// empty value uninstalls it.
TConsultaImportacaoServico TLancamentoServicoMGR::SetConsultaImportacao(TConsultaImportacaoServico prConsulta) {
  TConsultaImportacaoServico wAnterior = std::move(lancservico::ConsultaImportacao());
  lancservico::ConsultaImportacao() = std::move(prConsulta);
  return wAnterior;
}

bool TLancamentoServicoMGR::TemConsultaImportacao() { return static_cast<bool>(lancservico::ConsultaImportacao()); }

// Asks the installed query about this manager's owner. With none installed the answer is false and
// nothing is called.
bool TLancamentoServicoMGR::GetImportacaoCaptura() const {
  const TConsultaImportacaoServico& w = lancservico::ConsultaImportacao();
  return w && w(Owner()) == tiaCapturaDocumentos;
}

// Cancels the stored entries that the import replaces. The records come from the repetition check,
// and those without FCancelarLan are ignored; with none marked, the database is not touched.
void TLancamentoServicoMGR::RTTI_AposImportacao() {
  std::vector<std::string> wScript;
  for (const auto& [wChave, r] : FListaRecNoExistentes)
    if (r.FCancelarLan)
      wScript.push_back("INSERT INTO TMP_TLANC_REPETIDOS (BDCODEMP, BDCHAVE) VALUES (" + IntToStr(r.FCodEmp) + ", " +
                        IntToStr(r.FChaveLan) + ");");
  if (wScript.empty()) return;
  // The order matters: the work table is emptied, the keys are inserted and the procedure comes
  // last, so it finds just the keys of this import. Two marked entries make a script of four
  // statements.
  wScript.insert(wScript.begin(), "DELETE FROM TMP_TLANC_REPETIDOS");
  wScript.push_back("EXECUTE PROCEDURE SP_CANCELAR_LAN_BASE_SER");
  // The script reports failure by returning text. It becomes an exception here so that the import
  // does not go on as if the entries had been cancelled.
  const std::string wErro = Executa_Script(wScript);
  if (!wErro.empty()) throw Exception("Não foi possível cancelar os lançamentos de serviço substituídos: " + wErro);
}

// Two tests, the cheaper first. A link with origin 1 is enough by itself. With prOrigem the answer
// stops there; without it, a link whose service already has a payroll calculation also counts.
bool TLancamentoServicoMGR::GetLancamentoIntegradoFolha(int prEmpresa, int prChave, bool prOrigem) {
  const std::string wCond = "tol.bdcodemp = " + IntToStr(prEmpresa) + " and tol.bdchaveyk = " + IntToStr(prChave);
  if (!VarIsNull(Conexao().ValorSQL("select first 1 tol.bdcodemp from TOL_OKA_EMP_TSERAUTOFOLHA tol  where (" + wCond +
                                    " and tol.bdorigem = 1) ")))
    return true;
  if (prOrigem) return false;
  return !VarIsNull(Conexao().ValorSQL(
      "select first 1 tol.bdcodemp from TOL_OKA_EMP_TSERAUTOFOLHA tol join HDWF_BASE_CALC_TERC rh on (tol.bdcodemp = "
      "rh.bdcodemp and tol.bdcodterrh = rh.bdcodter and tol.bdchaverh = rh.BDCODSERV) where " +
      wCond));
}

// Returns true when the payroll has already calculated the self-employed service linked to this
// entry, and tells the user so itself. The service must match the entry's participant and the date
// given by GetData. An empty date becomes a comparison with NULL, which matches no row, so the
// entry is not blocked.
bool TLancamentoServicoMGR::BloqueiaLanc() {
  const TDateTime wData = GetData();
  const Variant w = Conexao().ValorSQL(
      "        SELECT first 1 s.bdchaveyk, rh.bdcodter, calc.bdcodserv "
      " FROM TOL_OKA_EMP_TSERAUTOFOLHA s "
      " LEFT OUTER JOIN HDW_BASE_TSERVTERC rh ON(rh.bdcodemp = s.bdcodemp AND rh.bdcodter = s.bdcodterrh) "
      " JOIN HDWF_BASE_CALC_TERC calc ON(calc.bdcodter = rh.bdcodter AND calc.bdcodemp = s.bdcodemp AND calc.bdcodserv = "
      "rh.bdcodserv) "
      " WHERE s.bdcodemp = " +
      IntToStr(GetCODEMP()) + " AND s.bdchaveyk = " + IntToStr(GetCHAVE()) + " AND rh.bddataserv = " +
      (wData.IsEmpty() ? std::string("NULL") : QuotedStr(FormatDateTime("yyyy-mm-dd", wData))) +
      " AND rh.bdcodter = " + IntToStr(GetCODTER()));
  if (VarIsNull(w)) return false;
  DlgWarOk("Esse lançamento já possui cálculo de autônomo gerado na folha e não pode ser modificado!");
  return true;
}

}  // namespace escrita
