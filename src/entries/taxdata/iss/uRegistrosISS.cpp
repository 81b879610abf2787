/*
 * Builds the managers of the legal base, tax benefit, society and professional tables and of the
 * item rows, and looks registry codes up for search edits. The factories bind each class to its
 * table by name, and the First0 ones pass through one shared template. New keys come from the
 * application server over the manager's own connection. The two item-row managers borrow an edit:
 * SetDados takes its code into the row, CarregarDados puts the row's code back and starts the
 * search. PesquisaRegistroISS chooses a search by kind and runs its SQL on the caller's DAO.
 */
#include "entries/taxdata/iss/uRegistrosISS.h"

#include <memory>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {

namespace uRegistrosISS_local {

// Shared body of the CreateMgrFirst0 factories. TypePost has to be set before CriaMgrTabela,
// because the link is what the new manager is built from.
template <class T>
T* CriaFirst0(TComponent* prOwner, const char* prTabela, bool prCad) {
  TLigacaoTabela l = LigacaoTabela(prTabela, prCad);
  l.TypePost = tpFirst0;
  return CriaMgrTabela<T>(prOwner, l);
}

// The client borrows the DAO's connection by address, so the DAO must outlive it. Callers use the
// result as a temporary, which destroys the client at the end of the statement that fetched the
// key.
std::unique_ptr<TYKMetodosClient> Servidor(TDAOFactory& prDAO) {
  return std::make_unique<TYKMetodosClient>(&prDAO.Conexao());
}

}  // namespace uRegistrosISS_local

using namespace uRegistrosISS_local;

// ---- legal bases --------------------------------------------------------------------------------------

TOKA_BASE_TCADBASELEGALMGR* TOKA_BASE_TCADBASELEGALMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCADBASELEGALMGR>(prOwner, LigacaoTabela("OKA_BASE_TCADBASELEGAL", prCad));
}

TOKA_BASE_TCADBASELEGALMGR* TOKA_BASE_TCADBASELEGALMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_BASE_TCADBASELEGALMGR>(prOwner, "OKA_BASE_TCADBASELEGAL", prCad);
}

bool TOKA_BASE_TCADBASELEGALMGR::Inicializa() { return TOKA_BASE_TCADBASELEGAL::Inicializa(); }

// The condition comes without the word WHERE and without its own ORDER BY, since both are added
// here. A condition of BDORDEM = 7 ends the statement with "WHERE BDORDEM = 7 ORDER BY BDORDEM";
// an empty one leaves out the WHERE part, which would otherwise be broken SQL.
void TOKA_BASE_TCADBASELEGALMGR::GetBaseLegal(const TTextoSQL& prCondicao) {
  TTextoSQL w("SELECT * FROM OKA_BASE_TCADBASELEGAL");
  if (!prCondicao.Vazio()) w << " WHERE " << prCondicao;
  w << " ORDER BY BDORDEM ";
  CommandText(w.Texto(), eaOpen);
}

// Because the highest number of the block comes back, a caller asking for 3 keys and receiving 12
// has 10, 11 and 12 to use.
int TOKA_BASE_TCADBASELEGALMGR::GetChaveServidor(int prChave, int prQtdChave) {
  return Servidor(*this)->GetChave_OKA_BASE_TCADBASELEGAL(prChave, prQtdChave);
}

// ---- tax benefits -------------------------------------------------------------------------------------

TOKA_BASE_TBENEFICIOFISCALMGR* TOKA_BASE_TBENEFICIOFISCALMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TBENEFICIOFISCALMGR>(prOwner, LigacaoTabela("OKA_BASE_TBENEFICIOFISCAL", prCad));
}

TOKA_BASE_TBENEFICIOFISCALMGR* TOKA_BASE_TBENEFICIOFISCALMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_BASE_TBENEFICIOFISCALMGR>(prOwner, "OKA_BASE_TBENEFICIOFISCAL", prCad);
}

bool TOKA_BASE_TBENEFICIOFISCALMGR::Inicializa() { return TOKA_BASE_TBENEFICIOFISCAL::Inicializa(); }

void TOKA_BASE_TBENEFICIOFISCALMGR::GetBeneficioFiscal() {
  CommandText("SELECT * FROM OKA_BASE_TBENEFICIOFISCAL", eaOpen);
}

// ---- uniprofessional societies --------------------------------------------------------------------------

std::string TOKA_BASE_TSOCIEDADE_IS::GetDescricaoTipoCalculo(int prTipo) {
  // The enum counts from 0, so 0 gives the per-professional text, 1 the band text, and 2 or a
  // negative value an empty string rather than an error.
  switch (prTipo) {
    case tcuFuncionario:
      return "FUNCIONÁRIO";
    case tcuFaixa:
      return "FAIXA";
    default:
      return std::string();
  }
}

// The table name is longer than the class name, so it is written out here and cannot be derived
// from the class.
TOKA_BASE_TSOCIEDADE_ISMGR* TOKA_BASE_TSOCIEDADE_ISMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TSOCIEDADE_ISMGR>(prOwner, LigacaoTabela("OKA_BASE_TSOCIEDADE_ISSUNI", prCad));
}

TOKA_BASE_TSOCIEDADE_ISMGR* TOKA_BASE_TSOCIEDADE_ISMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_BASE_TSOCIEDADE_ISMGR>(prOwner, "OKA_BASE_TSOCIEDADE_ISSUNI", prCad);
}

bool TOKA_BASE_TSOCIEDADE_ISMGR::Inicializa() { return TOKA_BASE_TSOCIEDADE_IS::Inicializa(); }

// The city goes along with the key request, unlike for legal bases; professionals send the company
// in the same position.
int TOKA_BASE_TSOCIEDADE_ISMGR::GetChaveServidor(int prCodCid, int prChave, int prQtdChave) {
  return Servidor(*this)->GetChave_OKA_BASE_TSOCIEDADE_ISSUNI(prCodCid, prChave, prQtdChave);
}

TOKA_EMP_TCADFUNCIONARIO_ISMGR* TOKA_EMP_TCADFUNCIONARIO_ISMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TCADFUNCIONARIO_ISMGR>(prOwner,
                                                       LigacaoTabela("OKA_EMP_TCADFUNCIONARIO_ISSUNI", prCad));
}

TOKA_EMP_TCADFUNCIONARIO_ISMGR* TOKA_EMP_TCADFUNCIONARIO_ISMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TCADFUNCIONARIO_ISMGR>(prOwner, "OKA_EMP_TCADFUNCIONARIO_ISSUNI", prCad);
}

bool TOKA_EMP_TCADFUNCIONARIO_ISMGR::Inicializa() { return TOKA_EMP_TCADFUNCIONARIO_IS::Inicializa(); }

int TOKA_EMP_TCADFUNCIONARIO_ISMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  return Servidor(*this)->GetChave_OKA_EMP_TCADFUNCIONARIO_ISSUNI(prCodEmp, prChave, prQtdChave);
}

// ---- per-service-item rows --------------------------------------------------------------------------------

TOKA_EMP_TBASELEGALISSMGR::~TOKA_EMP_TBASELEGALISSMGR() { FCODBASELEGAL_MGR = nullptr; }

TOKA_EMP_TBASELEGALISSMGR* TOKA_EMP_TBASELEGALISSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TBASELEGALISSMGR>(prOwner, LigacaoTabela("OKA_EMP_TBASELEGALISS", prCad));
}

TOKA_EMP_TBASELEGALISSMGR* TOKA_EMP_TBASELEGALISSMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TBASELEGALISSMGR>(prOwner, "OKA_EMP_TBASELEGALISS", prCad);
}

// Forgets any attached edit, so SetCODBASELEGALMGR must be called after this, or SetDados and
// CarregarDados will have no edit to work with.
bool TOKA_EMP_TBASELEGALISSMGR::Inicializa() {
  FCODBASELEGAL_MGR = nullptr;
  return TOKA_EMP_TBASELEGALISS::Inicializa();
}

void TOKA_EMP_TBASELEGALISSMGR::SetDados() {
  TOKA_EMP_TBASELEGALISS::SetDados();
  // The fallback of 0 fails the test below, so without a usable code the column is not written
  // here. An edit holding 12 stores 12; one holding 0 cannot clear a code stored earlier.
  const int w = GetInteiroEdit(FCODBASELEGAL_MGR, 0);
  if (w > 0) SetCODBASELEGAL(w);
}

void TOKA_EMP_TBASELEGALISSMGR::CarregarDados() {
  // With no edit, no rows or no current record there is nothing to show, and the edit keeps its
  // present content.
  if (!FCODBASELEGAL_MGR || IsEmpty() || GetRecNo() < 1) return;
  const int w = GetCODBASELEGAL();
  if (w <= 0) return;
  // The value goes in before the search, which has to run on the new code and not on the one shown
  // before.
  SetValorEdit(FCODBASELEGAL_MGR, w);
  SearchEdit(FCODBASELEGAL_MGR);
}

void TOKA_EMP_TBASELEGALISSMGR::Show(TComponent* prSender) {
  // The form name is set first so that it is already in place when the base Show runs.
  SetNomeForm("TfrDadosMovSerItensBaseLegal");
  TOKA_EMP_TBASELEGALISS::Show(prSender);
}

// The edit is not owned here: the pointer is dropped, never deleted.
TOKA_EMP_TBENEFICIOFISCALISSMGR::~TOKA_EMP_TBENEFICIOFISCALISSMGR() { FCODBENEFICIOFISCAL_MGR = nullptr; }

TOKA_EMP_TBENEFICIOFISCALISSMGR* TOKA_EMP_TBENEFICIOFISCALISSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TBENEFICIOFISCALISSMGR>(prOwner, LigacaoTabela("OKA_EMP_TBENEFICIOFISCALISS", prCad));
}

TOKA_EMP_TBENEFICIOFISCALISSMGR* TOKA_EMP_TBENEFICIOFISCALISSMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TBENEFICIOFISCALISSMGR>(prOwner, "OKA_EMP_TBENEFICIOFISCALISS", prCad);
}

bool TOKA_EMP_TBENEFICIOFISCALISSMGR::Inicializa() {
  FCODBENEFICIOFISCAL_MGR = nullptr;
  return TOKA_EMP_TBENEFICIOFISCALISS::Inicializa();
}

// The number kept is the benefit's ORDEMBENEFICIO, the same column ConsultaBeneficio searches, not
// the textual CODBENEFICIO. As with legal bases, 0 or less leaves the column unwritten here.
void TOKA_EMP_TBENEFICIOFISCALISSMGR::SetDados() {
  TOKA_EMP_TBENEFICIOFISCALISS::SetDados();
  const int w = GetInteiroEdit(FCODBENEFICIOFISCAL_MGR, 0);
  if (w > 0) SetORDEMBENEFICIO(w);
}

void TOKA_EMP_TBENEFICIOFISCALISSMGR::CarregarDados() {
  if (!FCODBENEFICIOFISCAL_MGR || IsEmpty() || GetRecNo() < 1) return;
  const int w = GetORDEMBENEFICIO();
  if (w <= 0) return;
  SetValorEdit(FCODBENEFICIOFISCAL_MGR, w);
  SearchEdit(FCODBENEFICIOFISCAL_MGR);
}

void TOKA_EMP_TBENEFICIOFISCALISSMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosMovSerItensBeneficioFiscal");
  TOKA_EMP_TBENEFICIOFISCALISS::Show(prSender);
}

// ---- code searches ------------------------------------------------------------------------------------------

namespace uRegistrosISS_local {

// The company is unused but stays in the signature, which must match the Consulta function pointer
// shared by all the searches.
TTextoSQL ConsultaBaseLegal(int prCodigo, int /*prEmpresa*/) {
  TTextoSQL w(" SELECT * FROM OKA_BASE_TCADBASELEGAL WHERE BDORDEM = ");
  w << prCodigo;
  return w;
}

TTextoSQL ConsultaBeneficio(int prCodigo, int /*prEmpresa*/) {
  TTextoSQL w(" SELECT * FROM OKA_BASE_TBENEFICIOFISCAL WHERE BDORDEMBENEFICIO = ");
  w << prCodigo;
  return w;
}

TTextoSQL ConsultaSociedade(int prCodigo, int /*prEmpresa*/) {
  TTextoSQL w(" SELECT * FROM OKA_BASE_TSOCIEDADE_ISSUNI WHERE BDORDEM = ");
  w << prCodigo;
  return w;
}

// Codes are looked up within one company, so both numbers are needed. Code 7 of company 3 gives
// "BDCODEMP = 3 AND BDCHAVE = 7"; note that the company is written first although it is the second
// parameter.
TTextoSQL ConsultaFuncionario(int prCodigo, int prEmpresa) {
  TTextoSQL w(" SELECT * FROM OKA_EMP_TCADFUNCIONARIO_ISSUNI WHERE BDCODEMP = ");
  w << prEmpresa << " AND BDCHAVE = " << prCodigo;
  return w;
}

TTextoSQL ConsultaFactoring(int prCodigo, int prEmpresa) {
  TTextoSQL w(" SELECT * FROM OKA_EMP_TCADFACORING WHERE BDCODEMP = ");
  w << prEmpresa << " AND BDORDEM = " << prCodigo;
  return w;
}

// These constants live for the whole program, so the pointers handed out by GetPesquisaRegistroISS
// stay valid and must not be freed.
const TPesquisaRegistroISS cPesquisaBaseLegal{&ConsultaBaseLegal, "BDDESCRICAO",
                                              "Base legal não cadastrada! F4 para cadastrar."};
const TPesquisaRegistroISS cPesquisaBeneficio{&ConsultaBeneficio, "BDDESCRICAO", "Benefício fiscal não cadastrado!"};
// An empty column name marks a registry that has no description to show; factoring does the same.
const TPesquisaRegistroISS cPesquisaSociedade{&ConsultaSociedade, "",
                                              "ISS Sociedade Uniprofissional não cadastrado! F4 para cadastrar."};
const TPesquisaRegistroISS cPesquisaFuncionario{
    &ConsultaFuncionario, "BDNOME", "Funcionário da Sociedade Uniprofissional não cadastrado! F4 para cadastrar."};
const TPesquisaRegistroISS cPesquisaFactoring{&ConsultaFactoring, "", "Factoring não cadastrado! F4 para cadastrar."};

}  // namespace uRegistrosISS_local

const TPesquisaRegistroISS* GetPesquisaRegistroISS(TTypeCodeYK prTipo) {
  switch (prTipo) {
    case tcBaseLegal:
      return &cPesquisaBaseLegal;
    case tcBeneficioFiscal:
      return &cPesquisaBeneficio;
    case tcUniprofissional:
      return &cPesquisaSociedade;
    case tcFuncionariosUni:
      return &cPesquisaFuncionario;
    case tcFactoring:
      return &cPesquisaFactoring;
    default:
      return nullptr;
  }
}

// Replaces whatever statement prDAO held and leaves it open, on the found row if there is one, so
// pass a DAO whose current data is no longer needed.
bool PesquisaRegistroISS(TTypeCodeYK prTipo, TDAOFactory& prDAO, int prCodigo, int prEmpresa,
                         std::string& prDescricao, std::string& prMensagem) {
  // Both texts are cleared first so that no result of an earlier search survives an early return.
  prDescricao.clear();
  prMensagem.clear();
  const TPesquisaRegistroISS* wPesquisa = GetPesquisaRegistroISS(prTipo);
  // Leaves before touching prDAO; the empty message is what tells an unsupported kind from an
  // unregistered code.
  if (!wPesquisa) return false;
  prDAO.CommandText(wPesquisa->Consulta(prCodigo, prEmpresa).Texto(), eaOpen);
  if (prDAO.IsEmpty()) {
    prMensagem = wPesquisa->Mensagem;
    return false;
  }
  prDAO.First();
  // Tests the first character of the column name. For societies and factoring it is the
  // terminator, so the search succeeds with an empty description; judge success by the return
  // value, not by the text.
  if (*wPesquisa->CampoDescricao) prDescricao = prDAO.FieldByName(wPesquisa->CampoDescricao).AsString();
  return true;
}

}  // namespace escrita
