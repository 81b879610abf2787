/*
 * Builds the managers of ECF documents and of their items, checks imported rows and opens their
 * screens. A document manager creates its items manager, which creates its C480 manager in turn,
 * and the flags of CreateMGR decide whether they work in memory, on the tables or on the session
 * tables of an import. The lookups are obtained through a shared consultation list, so that list
 * must be set before they are loaded. The click handlers start from a master, find its items
 * manager and show the import grid.
 */
#include "redz/uOKA_EMP_TDOCECFDBMGR.h"

#include "core/uTCADPRO_VINCDBMGR.h"

#include <memory>


#include "core/uOKA_BASE_TTAB_NATRECDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "redz/uOKA_EMP_TREDZC425PADRAODBMGR.h"
#include "redz/uOKA_EMP_TMOVC480_1250DBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"

namespace escrita {

// ---- documents ----------------------------------------------------------------------------------

TOKA_EMP_TDOCECFMGR* TOKA_EMP_TDOCECFMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prMemory,
                                                    bool prIntegracao, bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  // Memory mode takes precedence over the import binding, and it is the only mode that passes an
  // index field.
  TLigacaoTabela wLig = LigacaoTabela("OKA_EMP_TDOCECF", prCad, prIntegracao && !prMemory, wHuge,
                                      prMemory ? "bdORDEMDOCECF" : "", "TBOKA_EMP_TDOCECF");
  // In huge-file mode the table is swapped for its session table before the manager is created.
  if (wHuge) wLig.Tabela = TDAOFactory::NomeTabelaSessao("OKA_EMP_TDOCECF");
  auto* w = CriaMgrTabela<TOKA_EMP_TDOCECFMGR>(prOwner, wLig);
  // The items manager is stored after the document manager exists, because Inicializa sets this
  // pointer to null. An import gives the items the same cadastro and huge-file flags; in any other
  // mode they are held in memory, whatever the document's own flags are.
  if (prIntegracao)
    w->FDAOItemDocECF = TOKA_EMP_TITEMDOCECFMGR::CreateMGR(w, prCad, false, true, prHugeFileForTpIntegracao);
  else
    w->FDAOItemDocECF = TOKA_EMP_TITEMDOCECFMGR::CreateMGR(w, true, true, false, false);
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCDocECF");
  return w;
}

TOKA_EMP_TDOCECFMGR::~TOKA_EMP_TDOCECFMGR() {
  // Both managers were created with this one as owner. They are deleted here, while this object is
  // still whole and before the base destructors run.
  delete FDAOItemDocECF;
  FDAOItemDocECF = nullptr;
  delete FDAODocECFExistentes;
  FDAODocECFExistentes = nullptr;
  // Shared through the consultation list: dropped, never freed.
  FDAORedZ = nullptr;
  FDaoTerceiros = nullptr;
}

bool TOKA_EMP_TDOCECFMGR::Inicializa() {
  TOKA_EMP_TDOCECF::Inicializa();
  FDAOItemDocECF = nullptr;
  FDAODocECFExistentes = nullptr;
  FDAORedZ = nullptr;
  FDaoTerceiros = nullptr;
  return true;
}

TOKA_EMP_TDOCECFMGR* TOKA_EMP_TDOCECFMGR::GetDAODocECF(TComponent* prOwner,
                                                       TObjListaDAOConsulta* prObjListaDaoConsulta,
                                                       const Variant& prCODEMP, const TTextoSQL& prWhere) {
  // Two callbacks go to the list helper: the first builds a standalone lookup, the second loads it
  // for the company.
  return GetDAOListaConsulta<TOKA_EMP_TDOCECFMGR>(
      prObjListaDaoConsulta,
      [&] {
        auto* w = ConsultaAvulsaRedZ(prOwner, CreateMGR(prOwner, false, false, false, false));
        // The list must be set before the load, since SetDAODocECFExistentes joins it and passes
        // it on to the other lookups.
        w->SetObjListaDaoConsulta(prObjListaDaoConsulta);
        return w;
      },
      [&](auto* w) { w->SetDAODocECFExistentes(prCODEMP, prWhere); });
}

void TOKA_EMP_TDOCECFMGR::SetDAODocECFExistentes(const Variant& prCODEMP, const TTextoSQL& /*prWhere*/) {
  // Joins the list first, so that the lookups loaded below are sought through the same list that
  // holds this manager.
  AdicionarListaDAOConsulta();
  // Created on the first call and kept for later ones; the destructor frees it.
  if (FDAODocECFExistentes == nullptr)
    FDAODocECFExistentes = ConsultaAvulsaRedZ(this, CreateMGR(this, false, false, false, false));
  SetDAORedZExistentes(prCODEMP, TTextoSQL());
  ++FCargasExistentes;
  if (FDAOItemDocECF != nullptr) {
    // The items manager needs the list before its own load, because SetDAONatRecExistentes reads
    // the list from the items manager and not from the document.
    FDAOItemDocECF->SetObjListaDaoConsulta(GetObjListaDaoConsulta());
    FDAOItemDocECF->SetDAONatRecExistentes();
  }
}

void TOKA_EMP_TDOCECFMGR::SetDAORedZExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere) {
  // The owner passed is this manager's owner, not the manager itself, so the shared lookup can
  // outlive it.
  FDAORedZ = TOKA_EMP_TREDZMGR::GetDAORedZ(Owner(), GetObjListaDaoConsulta(), prCODEMP, prWhere);
}

// Call this before the rows are checked: without this lookup GetInconsistenciaRegistroDAO skips
// the participant test.
void TOKA_EMP_TDOCECFMGR::SetDAOTerceirosExistentes() {
  FDaoTerceiros = TTERCEIROMGR::GetDAOTerceiro(Owner(), GetObjListaDaoConsulta());
}

void TOKA_EMP_TDOCECFMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TDOCECF::GetInconsistenciaRegistroDAO(prLista);
  const int wTer = GetCODTER();
  // A code of 0 or less means the document names no participant, which is accepted without a
  // warning.
  if (wTer <= 0 || FDaoTerceiros == nullptr) return;
  // Participants staged by the import answer by the code the file gave them; the registry by its own.
  const char* wChave = FDaoTerceiros->FindField("BDEDITCHAVE") != nullptr ? "BDEDITCHAVE" : "BDCODTER";
  // A match in the loaded lookup ends the check, which spares a separate query for each document.
  if (FDaoTerceiros->SearchKey(wChave, {Variant(wTer)})) return;
  // Second chance: the code is sought directly in the registry by BDCODTER, so a participant
  // absent from the lookup is not reported if it is registered. The object is held by a unique_ptr
  // and freed on either way out.
  std::unique_ptr<TTERCEIROMGR> wRegistro(TTERCEIROMGR::getParticipantePorDoc("BDCODTER", Variant(wTer)));
  if (!wRegistro->IsEmpty()) return;
  TListaPK wPK = GetObjListaPK();
  prLista->Add_Atencao("Documento ECF: chave " + NumeroMensagemRedZ(GetCHAVE()) + ", ordem  " +
                           NumeroMensagemRedZ(GetORDEMDOCECF()) + ": participante não existente na base!",
                       false, &wPK);
}

std::string TOKA_EMP_TDOCECFMGR::GetDeleteHugeFileForTpIntegracao() {
  return DeleteSessaoFilhosRedZ(GetTableName(), FSessao);
}

int TOKA_EMP_TDOCECFMGR::GetOrdemDocECFServidor(int prCODEMP, int prCHAVE) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return wCliente->GetOrdemDocECF(prCODEMP, prCHAVE);
}

int TOKA_EMP_TDOCECFMGR::GetOrdemDocECFServidor_Integracao(int prCODEMP, int prCHAVE, int prTotalRegistro) {
  // Returns before contacting the server when there is nothing to number. With 10 documents and an
  // answer of 40 the result is 40 - 10 + 1 = 31, and the caller numbers them 31 to 40.
  if (prTotalRegistro <= 0) return 0;
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  // The server answers the highest order of the block.
  return wCliente->GetOrdemDocECF_Integracao(prCODEMP, prCHAVE, prTotalRegistro) - prTotalRegistro + 1;
}

void TOKA_EMP_TDOCECFMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoDocECF", prSender, {TObjetoTela(static_cast<TComponent*>(this))});
}

// ---- items --------------------------------------------------------------------------------------

bool TDAOFactoryLancamentoItensDocECF_YKMGR::Inicializa() {
  // The base is initialised first, then the two edit links are cleared so that none is left from
  // earlier use.
  TDAOFactoryLancamentoItensDocECF_YK::Inicializa();
  FEditORDEMDOCECF = nullptr;
  FEditNUMDOCCOO = nullptr;
  return true;
}

TOKA_EMP_TITEMDOCECFMGR* TOKA_EMP_TITEMDOCECFMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prMemory,
                                                            bool prIntegracao, bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  // An import never uses the memory index, even when prMemory is set, so the items of an import
  // are bound without one.
  const bool wMemoria = prMemory && !prIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TITEMDOCECFMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TITEMDOCECF", prCad, prIntegracao, wHuge, wMemoria ? "bdORDEMITEM" : "",
                             "TBOKA_EMP_TITEMDOCECF", 4000));
  w->SetTipoAgregacaoTreeView(2);
  // The select asks for zero rows and serves to give the dataset its columns. The typed nulls add
  // fields that the import fills but the table does not store, such as the product's description,
  // the CST texts and the participant's data. BDINCONSISTENTE is one of them, and
  // GetInconsistenciaRegistroDAO looks for it by name. The session table is left out, so it must
  // supply such columns itself.
  if (prIntegracao && !wHuge)
    w->CommandText(
        "select first 0 OKA_EMP_TITEMDOCECF.*, null as bdALTCODPROD, cast(null as varchar(200)) as BDDESCPROD, "
        "cast(null as varchar(3)) as BDCSTICMS, cast(null as varchar(255)) as BDDESCSTICMS, cast(null as integer) "
        "as bdCODPRODVINC, cast(null as varchar(60)) as bdCODPRODARQ, cast(null as integer) as bdNATREC, "
        "cast(null as varchar(150)) as bdDESNATREC, cast(null as varchar(3)) as bdCSTPIS, cast(null as "
        "varchar(255)) as bdDESCSTPIS, cast(null as varchar(3)) as bdCSTCOF, cast(null as varchar(255)) as "
        "bdDESCSTCOF, cast(null as integer) as BDORIGEMPROD, cast(null as integer) as BDORDVINCPRO, cast(null as "
        "integer) as BDCODTER, cast(null as varchar(18)) as BDCNPJTER, cast(null as varchar(20)) as BDIETER, "
        "cast(null as varchar(100)) as BDNOMETER, cast(null as varchar(20)) as BDCODIGOEAN, cast(null as integer) "
        "as BDINCONSISTENTE from OKA_EMP_TITEMDOCECF");
  // The C480 manager gets the items manager as owner and the same mode flags, so both levels stage
  // their rows the same way.
  w->SetDAOC480(TOKA_EMP_TMOVC480_1250MGR::CreateMgr(w, prCad, prIntegracao, prHugeFileForTpIntegracao));
  return w;
}

// These pointers are dropped and not deleted: documents, products and NATREC lookups are obtained
// through the consultation list and may be in use by other managers.
TOKA_EMP_TITEMDOCECFMGR::~TOKA_EMP_TITEMDOCECFMGR() {
  FDAODocECF = nullptr;
  FDAONatRecExistentes = nullptr;
  FDAOCadProdutos = nullptr;
  FInconsistencias = nullptr;
}

// Clears the links and the state kept between rows, so a manager starts with no lookup and with
// FDaoValidado false. Lookups must be loaded after this call, or they are lost.
bool TOKA_EMP_TITEMDOCECFMGR::Inicializa() {
  TOKA_EMP_TITEMDOCECF::Inicializa();
  FDAODocECF = nullptr;
  FDAONatRecExistentes = nullptr;
  FDAOCadProdutos = nullptr;
  FInconsistencias = nullptr;
  FDAOC480 = nullptr;
  FEmpresaAtual.clear();
  FDaoValidado = false;
  return true;
}

void TOKA_EMP_TITEMDOCECFMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TITEMDOCECF::GetInconsistenciaRegistroDAO(prLista);
  // The checks below concern imports alone; items posted in another way stop after the base
  // checks.
  if (GetTypePost() != tpIntegracao) return;
  TListaPK wPK = GetObjListaPK();
  // The mark exists only where the select supplies the column, so its field may be null and is
  // tested before use.
  TField* wMarca = FindField("BDINCONSISTENTE");
  const std::string wOrdens = ", ordem doc. " + NumeroMensagemRedZ(GetORDEMDOCECF()) + ", ordem " +
                              NumeroMensagemRedZ(GetORDEMITEM());
  // An item gets at most one of these two warnings. The product problem comes first, and the CST
  // ICMS is looked at only when the mark is not 6.
  if (wMarca != nullptr && wMarca->AsString() == "6") {
    prLista->Add_Atencao("Item do doc. ECF: chave " + NumeroMensagemRedZ(GetCHAVE()) + wOrdens +
                             ": produto não existente na base ou inconsistente!",
                         false, &wPK);
  } else if (GetCODCSTICMS() == 0) {
    // A CST code of 0 is what an item without a valid CST carries, so 0 is reported and any other
    // value passes.
    prLista->Add_Atencao("Item do doc. ECF: chave " + std::to_string(GetCHAVE()) + wOrdens + ": CST ICMS inválida!!",
                         false, &wPK);
  }
}

std::string TOKA_EMP_TITEMDOCECFMGR::GetDeleteHugeFileForTpIntegracao() {
  return DeleteSessaoFilhosRedZ(GetTableName(), FSessao);
}

void TOKA_EMP_TITEMDOCECFMGR::SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                                                  TTipoLigacaoHugeFile prTipo) {
  // Types other than ltAutoInc go to the base unchanged.
  if (prTipo != ltAutoInc) {
    TOKA_EMP_TITEMDOCECF::SetUpdateRegHugeFileForTpIntegracao(prCampo, prValor, prTipo);
    return;
  }
  std::string wDigitos;
  // Keeps the digits and drops everything else, signs and separators included: A-0012 becomes
  // 0012.
  for (char c : prValor.AsStringDef())
    if (c >= '0' && c <= '9') wDigitos += c;
  // Calls itself once with ltInteger, which takes the branch above and ends in the base. A value
  // without digits, such as ABC or an empty one, is sent as 0, so the integer column always
  // receives a number.
  SetUpdateRegHugeFileForTpIntegracao(prCampo, Variant(wDigitos.empty() ? std::string("0") : wDigitos), ltInteger);
}

void TOKA_EMP_TITEMDOCECFMGR::SetDaoDocECFExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere) {
  // Uses the list of this manager, so SetObjListaDaoConsulta has to come first; the same holds for
  // the product and NATREC lookups below.
  FDAODocECF = TOKA_EMP_TDOCECFMGR::GetDAODocECF(Owner(), GetObjListaDaoConsulta(), prCODEMP, prWhere);
}

void TOKA_EMP_TITEMDOCECFMGR::SetDaoProdutosExistentes(const Variant& prCODEMP) {
  FDAOCadProdutos = TCADPRO_VINCMGR::GetDAOProduto(Owner(), prCODEMP, GetObjListaDaoConsulta());
}

void TOKA_EMP_TITEMDOCECFMGR::SetDAONatRecExistentes() {
  FDAONatRecExistentes = TOKA_BASE_TTAB_NATRECMGR::GetDAONatRec(Owner(), GetObjListaDaoConsulta(), "");
}

int TOKA_EMP_TITEMDOCECFMGR::GetOrdemItemDocECFServidor(int prCODEMP, int prCHAVE, int prORDEMDOCECF) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&Conexao());
  return wCliente->GetOrdemItemDocECF(prCODEMP, prCHAVE, prORDEMDOCECF);
}

void TOKA_EMP_TITEMDOCECFMGR::ShowGridImportacao(TComponent* prSender) {
  // The click handlers check that the master has a row, not that it has items. A document without
  // items is therefore caught here.
  if (IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_ItemDocECF", prSender,
                                      {TObjetoTela(static_cast<TComponent*>(this))});
}

namespace uDocECF {

// Finds the items manager among the master's aggregates by class name, and the cast confirms its
// type. A null master, a missing aggregate and an empty master all end in the same message and a
// null result, so callers simply stop. The null test on w comes first, which keeps IsEmpty from
// being called on a null master.
TOKA_EMP_TITEMDOCECFMGR* ItensDoMestre(TDAOFactory* prDAOMaster) {
  auto* w = prDAOMaster ? dynamic_cast<TOKA_EMP_TITEMDOCECFMGR*>(
                              prDAOMaster->GetDaoAgregado(TOKA_EMP_TITEMDOCECFMGR::StaticClassName()))
                        : nullptr;
  if (w == nullptr || prDAOMaster->IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return nullptr;
  }
  return w;
}

}  // namespace uDocECF

void TOKA_EMP_TITEMDOCECFMGR::ClickC470(TComponent* prSender, TDAOFactory* prDAOMaster) {
  // The aggregate shows the items of the master's current document.
  if (auto* w = uDocECF::ItensDoMestre(prDAOMaster)) w->ShowGridImportacao(prSender);
}

void TOKA_EMP_TITEMDOCECFMGR::ClickC470HugeFile(TComponent* prSender, TDAOFactory* prDAOMaster) {
  auto* w = uDocECF::ItensDoMestre(prDAOMaster);
  if (w == nullptr) return;
  // Queries the items again for the master's current document instead of showing what the
  // aggregate holds. The session is the master's, and the company, key and order come from its
  // current row. All the values are integers, so they are joined to the text without quotes.
  w->CommandText("select * from " + NomeTabelaSessao("OKA_EMP_TITEMDOCECF") + " where  BDSESSAO = " +
                 std::to_string(prDAOMaster->GetSessaoImp()) + " AND BDCODEMP = " +
                 std::to_string(prDAOMaster->FieldByName("BDCODEMP").AsInteger()) + " AND BDCHAVE = " +
                 std::to_string(prDAOMaster->FieldByName("BDCHAVE").AsInteger()) + " AND BDORDEMDOCECF = " +
                 std::to_string(prDAOMaster->FieldByName("BDORDEMDOCECF").AsInteger()) + " order by BDORDEMITEM");
  w->ShowGridImportacao(prSender);
}

// Has no test for emptiness, unlike ShowGridImportacao, so the form opens on an empty dataset too.
void TOKA_EMP_TITEMDOCECFMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoItemDocECF", prSender,
                                      {TObjetoTela(static_cast<TComponent*>(this))});
}

}  // namespace escrita
