/*
 * Builds the managers for the observations of a fiscal entry (D195) and the adjustments under them
 * (D197), in one variant for incoming and one for outgoing entries. Two templates do the binding:
 * they choose the data module, real or staged table, post mode and tree behaviour from the flags
 * and from the class name of the owner. An observation manager owns its adjustments manager, and
 * in an integration also aggregates it, which is how ClickD197 reaches the adjustments from the
 * observation row. The row checks add warnings to the caller's list and, if a manager of existing
 * rows has been supplied, report duplicates against it. Bulk staging and the query of server
 * findings exist only for the outgoing side.
 */
#include "entries/sped/uOKA_EMP_TD195.h"

#include <memory>
#include <type_traits>

#include "entries/headers/Observacao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace {

// The file importers whose rows own their tree node and whose unmatched documents are reported.
constexpr std::string_view cImportadorC195D195 = "TImportacaoLancamentoC195D195MGR";
constexpr std::string_view cImportadorC197D197 = "TImportacaoLancamentoC197D197MGR";

// Compares the exact class name, so a class derived from the importer does not match. A null owner
// gives false.
bool DonoE_D195(const TComponent* prDono, std::string_view prClasse) {
  return prDono && std::string_view(prDono->ClassName()) == prClasse;
}

// Used for the wording of warnings, not for building SQL.
std::string Aspas_D195(const std::string& prTexto) { return "'" + prTexto + "'"; }

// Binding of the four tables: data module, dataset "tb" + table, post mode, tree node.
template <class T>
T* CriaVinculo_D195(TComponent* prOwner, bool prCadastro, bool prIntegracao, bool prBulk, const std::string& prTabela,
                    const char* prOrdem, std::string_view prImportador, const char* prContainer,
                    const char* prLegenda, const std::string& prColunas) {
  // In bulk mode only the physical table changes: the dataset stays "tbOKA_EMP_TD197SAI" while the
  // rows live in "TMP_OKA_EMP_TD197SAI_TEMP". The numbering column is dropped in an integration
  // and kept in memory mode.
  auto* w = TDAOFactory::CriaDAO<T>(prOwner, prCadastro ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", "tb" + prTabela,
                                    prBulk ? "TMP_" + prTabela + "_TEMP" : prTabela, 0,
                                    prIntegracao ? tpIntegracao : tpMemory, prIntegracao ? "" : prOrdem);
  // Directly under the file importer the rows get their own tree node with a caption. Under any
  // other owner, such as an observation manager, they are set up as an aggregate without one.
  if (DonoE_D195(prOwner, prImportador)) {
    w->SetTipoAgregacaoTreeView(0);
    w->SetCriarNodoTreeView(true);
    w->SetFieldsContainerName(prContainer);
    w->SetDescricaoTreeViewImportacao(prLegenda);
  } else {
    w->SetTipoAgregacaoTreeView(2);
  }
  // Bulk mode and the query with added null columns exclude each other, and memory mode gets
  // neither. Callers must pass prBulk only together with prIntegracao, as both factories of the
  // adjustments do.
  if (prBulk)
    w->ConfiguraHugeFileForTpIntegracao(2000);
  else if (prIntegracao)
    w->CommandText("select " + prTabela + ".*, " + prColunas + " from " + prTabela + " where bdCODEMP is null");
  return w;
}

// Typed null columns that an integration query adds beside the table's own. The incoming list also
// carries participant data, which the outgoing one leaves out. The row check reads bdNOMEOBS and
// BDNUMDOCINI from here.
const char* const cColunasD195Ent =
    "cast(null as integer) as bdALTCODOBS, cast(null as varchar(100)) as bdNOMEOBS, "
    "cast(null as integer) as BDORIGEMPROD, cast(null as integer) as BDCODTER, "
    "cast(null as varchar(100)) as BDNOMETER, cast(null as varchar(18)) as BDCNPJTER, "
    "cast(null as varchar(60)) as BDCODSAIDA, cast(null as varchar(50)) as bdCHAVESPED, "
    "cast(null as integer) as BDNUMDOCINI";
const char* const cColunasD195Sai =
    "cast(null as integer) as bdALTCODOBS, cast(null as varchar(100)) as bdNOMEOBS, "
    "cast(null as integer) as BDORIGEMPROD, cast(null as varchar(50)) as bdCHAVESPED, "
    "cast(null as integer) as BDNUMDOCINI";
// The adjustment columns are joined from pieces. This one and the two that follow end in a comma
// and a space, while the final piece does not, so the final piece has to come last to keep the
// select valid.
const char* const cColunasD197Comuns =
    "cast(null as integer) as bdALTCODPROD, cast(null as varchar(200)) as bdDESCPROD, "
    "cast(null as varchar(60)) as bdCODPRODARQ, cast(null as varchar(10)) as bdCODAJUPAD, "
    "cast(null as varchar(300)) as bdDESCAJU, cast(null as integer) as bdCODPRODVINC, "
    "cast(null as integer) as BDORDVINCPRO, cast(null as integer) as BDORIGEMPROD, ";
const char* const cColunasD197Ent =
    "cast(null as integer) as BDCODTER, cast(null as varchar(100)) as BDNOMETER, "
    "cast(null as varchar(18)) as BDCNPJTER, cast(null as varchar(20)) as BDIETER, ";
const char* const cColunasD197Sai = "cast(null as varchar(60)) as BDCODSAIDA, ";
// BDORDEMITEM1400 is a column of the tables; the import values of the other taxes follow.
const char* const cColunasD197Final =
    "cast(null as numeric(15,2)) as BDIMPSUBSTITUIDO, cast(null as numeric(15,2)) as BDISENTASICMS, "
    "cast(null as numeric(15,2)) as BDOUTRASICMS, cast(null as numeric(15,2)) as BDOUTROSIMP, "
    "cast(null as varchar(50)) as bdCHAVESPED, cast(null as integer) as BDNUMDOCINI, "
    "cast(null as integer) as BDCODOBS, cast(null as integer) as BDINCONSISTENTE";

// The query of the server's inconsistency rows of a session for one register.
std::string SQLInconsistencias_D195(int prSessao, int prTipo, bool prAjuste) {
  // prAjuste switches between the two registers. With key 120, observation 2 and adjustment 3 the
  // text starts "D197 - Chave 120, ordem da obs. 2, ordem 3: "; without it, "D195 - Chave 120,
  // ordem 2: ", and the adjustment order column is not selected.
  TTextoSQL w("select I.BDSESSAO, I.BDCODEMP, I.BDCHAVE, I.BDORDEMOBS, ");
  if (prAjuste)
    w << "I.BDORDEMOUTOBR, ('D197 - Chave '||I.BDCHAVE||', ordem da obs. '||I.BDORDEMOBS||', ordem '"
         "||I.BDORDEMOUTOBR||': '||INCO.BDDESCRICAO) BDDESCRICAO, ";
  else
    w << "('D195 - Chave '||I.BDCHAVE||', ordem '||I.BDORDEMOBS||': '||INCO.BDDESCRICAO) BDDESCRICAO, ";
  // Works on the findings and staged rows of outgoing entries, which is why PREFMOV is a constant.
  // The inner joins drop a finding that has no description or no staged entry in the same session.
  w << "mov.BDCHAVENFE, mov.BDMODELO, 'SAI' as PREFMOV, mov.bdSERIE, mov.BDNUMDOCINI, mov.BDDATAEMISSAO "
       "from OKA_INCON_TMOVSAI I "
       "join TINCONSISTENCIAS INCO on (INCO.BDCODINCONSISTENCIA = I.BDCODINCONSISTENCIA) "
       "join TMP_OKA_EMP_TMOVSAI_TEMP mov on (mov.BDCODEMP = I.BDCODEMP and mov.BDCHAVE = I.BDCHAVE "
       "and mov.BDSESSAO = I.BDSESSAO) where I.BDSESSAO = ";
  w << prSessao << " and I.BDTIPOINCON = " << prTipo;
  return w.Texto();
}

}  // namespace

bool TOKA_EMP_TD195PADRAO::Inicializa() {
  TDAOFactoryLancamento_YKMGR::Inicializa();
  return true;
}

bool TOKA_EMP_TD197Padrao::Inicializa() {
  TDAOFactoryLancamento_YKMGR::Inicializa();
  return true;
}

// ---- Adjustments --------------------------------------------------------------------------------

Toka_emp_tD197PadraoMGR::~Toka_emp_tD197PadraoMGR() { FDaoCadProdutos = nullptr; }

// Clears the pointers and sets FMovProd to true, its starting value. SetDaoProdutosExistentes
// depends on FDaoCadProdutos being null to know that it must create the manager.
bool Toka_emp_tD197PadraoMGR::Inicializa() {
  TOKA_EMP_TD197Padrao::Inicializa();
  FEditOrdemOBS = nullptr;
  FDaoCadProdutos = nullptr;
  FDaoD197Existentes = nullptr;
  FMovProd = true;
  return true;
}

void Toka_emp_tD197PadraoMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoOutrasObrigacoesTributaveisD197", prSender, {TObjetoTela(this)});
}

// Opens the grid only when there are records; otherwise the user just gets the message.
void Toka_emp_tD197PadraoMGR::ShowGridImportacao(TComponent* prSender) {
  if (RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_D197", prSender, {TObjetoTela(this)});
}

// Shows the adjustments of the master's current observation. The aggregates are looked up by class
// name in turn, incoming, outgoing, then the common class, and the first hit is kept because later
// passes do nothing once w is set.
void Toka_emp_tD197PadraoMGR::ClickD197(TComponent* prSender, TDAOFactory* prDAOMaster) {
  Toka_emp_tD197PadraoMGR* w = nullptr;
  if (prDAOMaster)
    for (const char* wClasse : {"Toka_emp_tD197entMGR", "Toka_emp_tD197saiMGR", "Toka_emp_tD197PadraoMGR"})
      if (!w) w = dynamic_cast<Toka_emp_tD197PadraoMGR*>(prDAOMaster->GetDaoAgregado(wClasse));
  // A null master leaves w null, so the short circuit protects the RecordCount call.
  if (!w || prDAOMaster->RecordCount() == 0) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  // The staged table is filtered explicitly by session and by the master's company, entry and
  // observation. For session 7, company 1, key 120 and observation 2, the grid shows the rows
  // holding exactly those values. The query replaces the manager's previous command text.
  if (w->GetHugeFileForTpIntegracao()) {
    TTextoSQL wSQL("SELECT * FROM ");
    wSQL.Identificador(w->GetTableName());
    wSQL << " WHERE BDSESSAO = " << w->GetSessaoImp() << " AND BDCODEMP = "
         << prDAOMaster->FieldByName("BDCODEMP").AsInteger() << " AND BDCHAVE = "
         << prDAOMaster->FieldByName("BDCHAVE").AsInteger() << " AND BDORDEMOBS = "
         << prDAOMaster->FieldByName("BDORDEMOBS").AsInteger();
    w->CommandText(wSQL.Texto());
  }
  // Otherwise the adjustments held are those of the master's current observation (its children).
  w->ShowGridImportacao(prSender);
}

// Loads the company's linked products. The manager is created once, owned by this one, and then
// reused; connection and query are set on each call, so calling again with another company
// replaces the earlier result.
void Toka_emp_tD197PadraoMGR::SetDaoProdutosExistentes(int prCodEmp) {
  if (!FDaoCadProdutos) FDaoCadProdutos = TSQLMGR::CreateMgr(this);
  FDaoCadProdutos->SetConexao(&Conexao());
  TTextoSQL w("select BDCODEMP, BDCODPROD from TCADPRO_VINC where BDCODEMP = ");
  w << prCodEmp;
  FDaoCadProdutos->CommandText(w.Texto());
}

// Collects warnings without returning early, so one row can get up to three from here: an
// inconsistent product, a missing entry or observation, and a duplicate.
void Toka_emp_tD197PadraoMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TD197Padrao::GetInconsistenciaRegistroDAO(prLista);
  // Without a current row there are no field values to check, and without a list nowhere to report
  // them.
  if (!prLista || IsEmpty()) return;
  TListaPK wPK = GetObjListaPK();
  const std::string wChave = FieldByName("BDCHAVE").AsString();
  const std::string wChaveSped = GetChaveSped();
  // Some columns exist only in the integration query. A missing one yields empty text here, where
  // a direct FieldByName would depend on the column being present.
  auto wTexto = [this](const char* prCampo) { return FindField(prCampo) ? FieldByName(prCampo).AsString() : ""; };
  // Rows without a product code are not tested, nor are datasets that lack the BDINCONSISTENTE
  // column.
  if (GetCODPROD() > 0 && FindField("BDINCONSISTENTE") && FieldByName("BDINCONSISTENTE").AsString() == "6")
    prLista->Add_Atencao("D197 - chave " + Aspas_D195(wChave) + ", ordem da obs. " +
                             Aspas_D195(FieldByName("BDORDEMOBS").AsString()) + ", ordem " +
                             Aspas_D195(FieldByName("BDORDEMOUTOBR").AsString()) +
                             ": produto não existente na base ou inconsistente!",
                         false, &wPK, ciNenhum, nullptr, wChaveSped);
  // These tests apply only when the file importer owns the manager directly. Under an observation
  // manager the owner's class differs and they are skipped.
  if (DonoE_D195(Owner(), cImportadorC197D197)) {
    const std::string wDocumento = "D197 - documento " + Aspas_D195(wTexto("BDNUMDOCINI"));
    // The else matters: an observation belongs to an entry, so with CHAVE 0 and ORDEMOBS 0 only
    // the missing entry is reported. The observation is mentioned once the entry is known.
    if (GetCHAVE() <= 0)
      prLista->Add_Atencao(wDocumento + ": Não foi encontrado o lançamento correspondente.", false, &wPK, ciNenhum,
                           nullptr, wChaveSped);
    else if (GetORDEMOBS() <= 0)
      prLista->Add_Atencao(wDocumento + ": Não foi encontrado o lançamento de D195 correspondente.", false, &wPK,
                           ciNenhum, nullptr, wChaveSped);
  }
  // A duplicate has the same company, entry, observation order and adjustment code. The values
  // must stay in the order of the field names. With no manager of existing rows, the search is
  // skipped.
  if (FDaoD197Existentes &&
      FDaoD197Existentes->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS;BDCODAJU",
                                    {FieldByName("BDCODEMP").AsVariant(), FieldByName("BDCHAVE").AsVariant(),
                                     FieldByName("BDORDEMOBS").AsVariant(), FieldByName("BDCODAJU").AsVariant()}))
    prLista->Add_Atencao("D197 existente: chave - " + Aspas_D195(wChave) + ", Observação " + wTexto("BDCODOBS") +
                             ", Ajuste " + Aspas_D195(wTexto("BDCODAJUPAD")) + ".",
                         false, std::string(), ciRegistroDuplicado);
}

bool Toka_emp_tD197entMGR::Inicializa() {
  Toka_emp_tD197PadraoMGR::Inicializa();
  return true;
}

bool Toka_emp_tD197saiMGR::Inicializa() {
  Toka_emp_tD197PadraoMGR::Inicializa();
  return true;
}

// Incoming adjustments pass false for bulk, so an integration here uses the query with null
// columns. The participant columns sit between the common and the final pieces.
Toka_emp_tD197entMGR* Toka_emp_tD197entMGR::CreateMGR(TComponent* prOwner, bool prCadastro, bool prIntegracao) {
  return CriaVinculo_D195<Toka_emp_tD197entMGR>(
      prOwner, prCadastro, prIntegracao, false, "OKA_EMP_TD197ENT", "BDORDEMOUTOBR", cImportadorC197D197, "FcD197Ent",
      "D197 de entradas - Outras obrigações tributarias e ajustes",
      std::string(cColunasD197Comuns) + cColunasD197Ent + cColunasD197Final);
}

Toka_emp_tD197saiMGR* Toka_emp_tD197saiMGR::CreateMGR(TComponent* prOwner, bool prCadastro, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  // Bulk needs both flags: prHugeFileForTpIntegracao = true with prIntegracao = false still binds
  // the normal table in memory mode.
  return CriaVinculo_D195<Toka_emp_tD197saiMGR>(
      prOwner, prCadastro, prIntegracao, prIntegracao && prHugeFileForTpIntegracao, "OKA_EMP_TD197SAI", "BDORDEMOUTOBR",
      cImportadorC197D197, "FcD197Sai", "D197 de saídas - Outras obrigações tributarias e ajustes",
      std::string(cColunasD197Comuns) + cColunasD197Sai + cColunasD197Final);
}

// Asks for the adjustment layout; the type number has to match the one stored with the D197
// findings.
std::string Toka_emp_tD197saiMGR::GetSQLInconsistencias() {
  return SQLInconsistencias_D195(GetSessaoImp(), 11, true);
}

// ---- Observations -------------------------------------------------------------------------------

TOKA_EMP_TD195PADRAOMGR::~TOKA_EMP_TD195PADRAOMGR() { FDAOObservacao = nullptr; }

// Has to run before the factory template stores the adjustments manager, because it clears that
// pointer too.
bool TOKA_EMP_TD195PADRAOMGR::Inicializa() {
  TOKA_EMP_TD195PADRAO::Inicializa();
  FDAOOutrasObrigacoesTributaveis = nullptr;
  FDAOObservacao = nullptr;
  FAplicouPlanoCAT = false;
  FDaoD195Existentes = nullptr;
  return true;
}

// Passes this manager as the form's single parameter and leaves the opening to AbreTela.
void TOKA_EMP_TD195PADRAOMGR::Show(TComponent* prSender) { AbreTela(prSender, {TObjetoTela(this)}); }

// Does nothing at this level; the incoming and outgoing versions below open the form.
void TOKA_EMP_TD195PADRAOMGR::AbreTela(TComponent*, const std::vector<TObjetoTela>&) {}

// The lookup is requested under Owner() with this manager's list, so it is not owned here and the
// destructor merely drops the pointer.
void TOKA_EMP_TD195PADRAOMGR::SetDAOObsExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere) {
  FDAOObservacao = TObservacaoMGR::GetDAOObservacao(Owner(), GetObjListaDaoConsulta(), prWhere, prCODEMP);
}

// Adds its warnings independently of one another. A row with no observation code and no matching
// entry, read by the file importer, gets both.
void TOKA_EMP_TD195PADRAOMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TD195PADRAO::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty()) return;
  TListaPK wPK = GetObjListaPK();
  const std::string wChave = FieldByName("BDCHAVE").AsString();
  const std::string wChaveSped = GetChaveSped();
  auto wTexto = [this](const char* prCampo) { return FindField(prCampo) ? FieldByName(prCampo).AsString() : ""; };
  // Zero and negative codes both count as not informed.
  if (GetCODOBS() < 1)
    prLista->Add_Atencao("D195 - chave " + Aspas_D195(wChave) + ", ordem " +
                             Aspas_D195(FieldByName("BDORDEMOBS").AsString()) + ": observação não informada.",
                         false, &wPK, ciNenhum, nullptr, wChaveSped);
  if (DonoE_D195(Owner(), cImportadorC195D195) && GetCHAVE() < 1)
    prLista->Add_Atencao("D195 - documento " + Aspas_D195(wTexto("BDNUMDOCINI")) +
                             ": Não foi encontrado o lançamento correspondente.",
                         false, &wPK, ciNenhum, nullptr, wChaveSped);
  // The complement text is part of the key, so the same observation on the same entry with a
  // different text is not a duplicate. Company 1, entry 120, observation 5 matches only if the
  // text is equal as well.
  if (FDaoD195Existentes &&
      FDaoD195Existentes->SearchKey("BDCODEMP;BDCHAVE;BDCODOBS;BDDESCCOMPL",
                                    {FieldByName("BDCODEMP").AsVariant(), FieldByName("BDCHAVE").AsVariant(),
                                     FieldByName("BDCODOBS").AsVariant(), FieldByName("BDDESCCOMPL").AsVariant()}))
    prLista->Add_Atencao("D195 existente: chave - " + Aspas_D195(wChave) + ", Observação " +
                             FieldByName("BDCODOBS").AsString() + " - " + Aspas_D195(wTexto("BDNOMEOBS")) + ".",
                         false, std::string(), ciRegistroDuplicado);
}

namespace {
// Builds an observation manager together with its adjustments. TObs and TAju must be of the same
// side, incoming or outgoing, since nothing here checks the pairing.
template <class TObs, class TAju>
TObs* CriaObservacao_D195(TComponent* prOwner, bool prCadastro, bool prIntegracao, bool prBulk,
                          const std::string& prTabela, const char* prContainer, const char* prLegenda,
                          const char* prColunas) {
  auto* w = TDAOFactory::CriaDAO<TObs>(prOwner, prCadastro ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta",
                                       "tb" + prTabela, prBulk ? "TMP_" + prTabela + "_TEMP" : prTabela, 0,
                                       prIntegracao ? tpIntegracao : tpMemory, prIntegracao ? "" : "bdORDEMOBS");
  // Sets the defaults for an aggregated manager first. The block for the file importer then
  // overrides the container and aggregation type, so it has to come after these two lines.
  w->SetFieldsContainerName("FCD195");
  w->SetTipoAgregacaoTreeView(2);
  if (DonoE_D195(prOwner, cImportadorC195D195)) {
    w->SetTipoAgregacaoTreeView(0);
    w->SetCriarNodoTreeView(true);
    w->SetFieldsContainerName(prContainer);
    w->SetDescricaoTreeViewImportacao(prLegenda);
  }
  if (prBulk)
    w->ConfiguraHugeFileForTpIntegracao(2000);
  else if (prIntegracao)
    w->CommandText("select " + prTabela + ".*, " + std::string(prColunas) + " from " + prTabela +
                   " where bdCODEMP is null");
  TAju* wAjustes;
  // Only the outgoing factory takes a fourth argument. With an ordinary if, both branches would
  // have to compile for both types, and the incoming one would fail.
  if constexpr (std::is_same_v<TAju, Toka_emp_tD197saiMGR>)
    wAjustes = TAju::CreateMGR(w, prCadastro, prIntegracao, prBulk);
  else
    wAjustes = TAju::CreateMGR(w, prCadastro, prIntegracao);
  // The pointer is stored in every mode, but aggregation happens only in an integration. In memory
  // mode the adjustments are reached through this pointer, as nothing here adds them to the
  // aggregates.
  w->SetDAOOutrasObrigacoesTributaveis(wAjustes);
  if (prIntegracao) w->AddAggregateDAO(wAjustes);
  return w;
}
}  // namespace

// The incoming side has no bulk option, so its adjustments are created with the three-argument
// call.
TOKA_EMP_TD195ENTMGR* TOKA_EMP_TD195ENTMGR::CreateMGR(TComponent* prOwner, bool prCadastro, bool prIntegracao) {
  return CriaObservacao_D195<TOKA_EMP_TD195ENTMGR, Toka_emp_tD197entMGR>(
      prOwner, prCadastro, prIntegracao, false, "OKA_EMP_TD195ENT", "FcD195Ent",
      "D195 de entradas - Observações do lançamento fiscal", cColunasD195Ent);
}

TOKA_EMP_TD195SAIMGR* TOKA_EMP_TD195SAIMGR::CreateMGR(TComponent* prOwner, bool prCadastro, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  // Combining the flags here means the template receives bulk only within an integration, and the
  // adjustments inherit the same value.
  return CriaObservacao_D195<TOKA_EMP_TD195SAIMGR, Toka_emp_tD197saiMGR>(
      prOwner, prCadastro, prIntegracao, prIntegracao && prHugeFileForTpIntegracao, "OKA_EMP_TD195SAI", "FcD195Sai",
      "D195 de saídas - Observações do lançamento fiscal", cColunasD195Sai);
}

bool TOKA_EMP_TD195ENTMGR::Inicializa() {
  TOKA_EMP_TD195PADRAOMGR::Inicializa();
  return true;
}

bool TOKA_EMP_TD195SAIMGR::Inicializa() {
  TOKA_EMP_TD195PADRAOMGR::Inicializa();
  return true;
}

// Calls the empty base version first, then opens the observation form. Outgoing entries use the
// same form name, so the form has to tell the sides apart by the object it receives.
void TOKA_EMP_TD195ENTMGR::AbreTela(TComponent* prSender, const std::vector<TObjetoTela>& prObj) {
  TOKA_EMP_TD195PADRAOMGR::AbreTela(prSender, prObj);
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoObservacaoD195", prSender, prObj);
}

void TOKA_EMP_TD195SAIMGR::AbreTela(TComponent* prSender, const std::vector<TObjetoTela>& prObj) {
  TOKA_EMP_TD195PADRAOMGR::AbreTela(prSender, prObj);
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoObservacaoD195", prSender, prObj);
}

// Uses the observation layout, without the adjustment order, and a different finding type from the
// adjustments' query.
std::string TOKA_EMP_TD195SAIMGR::GetSQLInconsistencias() {
  return SQLInconsistencias_D195(GetSessaoImp(), 10, false);
}

}  // namespace escrita
