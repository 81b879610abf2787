#pragma once
// Block K of the EFD ICMS/IPI file (production and stock control), per company: stock at the end
// of the period (K200), movements between items (K220), production orders with their inputs
// (K230/K250 with K235/K255), dismantling (K210/K215), reprocessing and repair (K260/K265),
// corrections of production (K270/K275) and of stock (K280). Each table has its data-access class
// and a manager; the SPED import stages rows through the record classes (uImportacaoBlocoK.h) in
// import sessions, the application server links their products and participants and checks them
// (one OKA_INCON_TMOVBLOCOK row per problem), and the confirmation copies the rows of every
// header without a finding, with its children, into the tables.
//
// Confirmation of a session (GravaTemporarioNaBase of a header, or of a child, which confirms its
// header): in one transaction the rows without a finding of the same session and company on their
// key (a child: on its parent's key) take keys of the server in BDEDITCHAVE (the children their
// parent's), are copied by one INSERT ... SELECT per table and only then deleted from the session;
// the rows held back stay staged. A failed statement undoes all of it and answers false with the
// database's text (GetErroGravacao).

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TInconsistencias_KVT;
class TYKMetodosClient;
class TOKA_BASE_TTABCODPOSMGR;

// One kind of finding a member lists: the column of OKA_INCON_TMOVBLOCOK holding the header's
// session key, the child order column (nullptr for K200, K220 and K280) and the caption.
struct TFaceBlocoK {
  const char* ColunaChave;
  const char* ColunaOrdem;
  const char* Rotulo;  // "Lançamento K200 - Chave "
  const char* SeparadorOrdem = " - Ordem ";  // between the key and the order of a child's finding
};

// What the confirmation and the list of findings need of a member.
struct TMembroBlocoK {
  const char* Tabela;                 // the stored table
  std::vector<TFaceBlocoK> Faces;     // K230/K250 and K235/K255: two
  bool Filho = false;                 // child rows: listed with their order, keyed by their parent
  std::vector<const char*> Destino;   // columns of the stored table
  std::vector<const char*> Origem;    // the session's columns copied into them
};

// The typed filter of the consultations: company (0 all), months YYYYMM from/to (0 open), key (0 all).
struct TFiltroBlocoK {
  int CodEmp = 0;
  int RefIni = 0;
  int RefFim = 0;
  int Chave = 0;
};

// Interface every block K manager offers the others of the family (a header confirms its child).
class TMembroBlocoKMGR {
public:
  virtual ~TMembroBlocoKMGR() = default;
  virtual const TMembroBlocoK& Membro() const = 0;
  // The session the rows are checked, written and cleared from.
  virtual int SessaoGravacao() = 0;
  // The statements of the confirmation of this member's session (a header with its child): keys
  // of the server reserved now, then BDEDITCHAVE, the copies and the deletes.
  virtual std::vector<std::string> ScriptConfirmacao() = 0;
};

// The shared behaviour of the members over the data-access class TBase.
template <class TBase>
class TBlocoKMGRPadrao : public TBase, public TMembroBlocoKMGR {
public:
  using TBase::TBase;
  int SessaoGravacao() override { return this->GetSessaoImp(); }
  // Header: confirms its session rows and its child's; child: its header's confirmation (alone,
  // its own rows whose parent has no finding).
  bool GravaTemporarioNaBase() override;
  std::vector<std::string> ScriptConfirmacao() override;
  // The findings of the session naming this member's key column (a header: those without order).
  std::string GetSQLInconsistencias() override;
  // The delete of the session rows without a finding (those a confirmation writes).
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // Header: the framework's check, then the server's links and check of the session, and the rows
  // held back marked (BDINCONSISTENTE 1, else 0); child: the framework's check.
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  // The participants an import run knows (its registry in memory, those new in the file included).
  // A possession line (K200, K280) whose participant is one of them is not held back for want of a
  // registered participant: the confirmation links it once the run has stored its participants.
  void SetParticipantesImportacao(TDAOFactory* prDAO) { FParticipantesImportacao = prDAO; }

protected:
  // True for the members whose possession names a participant (K200, K280).
  virtual bool PosseComParticipante() const { return false; }
  // The child manager of a header (nullptr for K200, K220, K280 and the children).
  virtual TDAOFactory* FilhoBlocoK() const { return nullptr; }
  // Every child manager of a header (K290 and K300 have two): by default the one above.
  virtual std::vector<TDAOFactory*> FilhosBlocoK() const {
    TDAOFactory* f = FilhoBlocoK();
    return f ? std::vector<TDAOFactory*>{f} : std::vector<TDAOFactory*>{};
  }
  // Header: the highest of prQtd new keys of company prEmp (the member's key method).
  virtual int ReservaChaves(int /*prEmp*/, int /*prQtd*/) { return 0; }
  // Header: the server's links of this member and its check of session prSessao.
  virtual void ValidaSessao(TYKMetodosClient& /*prCliente*/, int /*prSessao*/) {}
  // Registers the manager in the consultation list unless an entry matches (same class; with
  // prComSessao, also staged in a session above 0).
  void AdicionaNaListaConsulta(bool prComSessao);
  // Common settings of the import mode: node, caption, container, packets of 4000 and the session.
  void ConfiguraImportacao(const char* prCaption, const char* prContainer, bool prNodo, bool prSessaoPropria);

private:
  TDAOFactory* FParticipantesImportacao = nullptr;
};

// ---- K200 -------------------------------------------------------------------------------------

class TOKA_EMP_TMOVK200 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVK200, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(CODPOSSE)
  KVT_COLUNA_DATA(DATAESTFIM)
  KVT_COLUNA_CURRENCY(QTDESTOQUE)
  KVT_COLUNA_INTEGER(REFLAN)
  KVT_COLUNA_INTEGER(CODFATCON)
};

// Key expression of the inventory rows copied into the K200 session (their BDCHAVEAUX).
enum TChaveAuxInventario : int { caiNenhuma, caiChaveInventario };

class TOKA_EMP_TMOVK200MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVK200> {
  KVT_CLASS(TOKA_EMP_TMOVK200MGR, TOKA_EMP_TMOVK200)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVK200>::TBlocoKMGRPadrao;
  // "tbOKA_EMP_TMOVK200" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; the session
  // table with both import flags (caption "K200 - Estoque escriturado", container "FCK200", a new
  // session); prIntegracao alone opens the structure of the review on the table.
  static TOKA_EMP_TMOVK200MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                         bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVK200MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  const TMembroBlocoK& Membro() const override;
  int SessaoGravacao() override { return FSessaoInv != -1 ? FSessaoInv : GetSessaoImp(); }
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  void AdicionarListaDAOConsulta() { AdicionaNaListaConsulta(true); }
  // Company, key, product with its file code and description, quantity, unit, possession, stock
  // date, participant and name, conversion factor.
  void GetConsulta(const TFiltroBlocoK& prFiltro = TFiltroBlocoK());
  // Copies the inventory of company prCodEmp of the months prRefIni to prRefFim (YYYYMM) into a
  // new session of this manager (from the sequence) and answers it: stock date prDataFim, or the
  // last day of each row's month when it is 0; the participant only for possession 1 or 2 (export
  // code); BDCHAVEAUX by prChaveAux. A failure raises with nothing staged.
  int GravaInventarioNaTemp(int prRefIni, int prRefFim, int prCodEmp, TChaveAuxInventario prChaveAux,
                            TDateTime prDataFim = TDateTime());
  int GetSessaoInv() const { return FSessaoInv; }
  void SetSessaoInv(int prSessao) { FSessaoInv = prSessao; }

protected:
  int ReservaChaves(int prEmp, int prQtd) override { return GetChaveServidor(prEmp, 0, prQtd); }
  void ValidaSessao(TYKMetodosClient& prCliente, int prSessao) override;
  bool PosseComParticipante() const override { return true; }

private:
  int FSessaoInv = -1;
};

// ---- K220 -------------------------------------------------------------------------------------

class TOKA_EMP_TMOVESTOQUEK220 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVESTOQUEK220, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPRODORI)
  KVT_COLUNA_INTEGER(CODPRODDEST)
  KVT_COLUNA_DATA(DATAMOV)
  KVT_COLUNA_CURRENCY(QTDMOV)
  KVT_COLUNA_CURRENCY(QTDDEST)
  KVT_COLUNA_INTEGER(REFLAN)
  KVT_COLUNA_INTEGER(CODFATCON)
};

class TOKA_EMP_TMOVESTOQUEK220MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVESTOQUEK220> {
  KVT_CLASS(TOKA_EMP_TMOVESTOQUEK220MGR, TOKA_EMP_TMOVESTOQUEK220)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVESTOQUEK220>::TBlocoKMGRPadrao;
  // Import mode: caption "K220 - Movimentações internas", container "FCK220", a new session.
  static TOKA_EMP_TMOVESTOQUEK220MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                                bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVESTOQUEK220MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  const TMembroBlocoK& Membro() const override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  void AdicionarListaDAOConsulta() { AdicionaNaListaConsulta(true); }
  // Origin and destination products with their file codes and descriptions.
  void GetConsultaK220(const TFiltroBlocoK& prFiltro = TFiltroBlocoK());
  // The server links the destinations of the session's rows (BDALTCODPRODDEST; null when none).
  void VincularProdutoDestino();
  // The framework's start, then the destinations linked.
  void GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) override;

protected:
  int ReservaChaves(int prEmp, int prQtd) override { return GetChaveServidor(prEmp, 0, prQtd); }
  void ValidaSessao(TYKMetodosClient& prCliente, int prSessao) override;
};

// ---- K235/K255 and K230/K250 ------------------------------------------------------------------

class TOKA_EMP_TMOVOSINSUMOSK235_K255 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVOSINSUMOSK235_K255, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODPRODINSUMO)
  KVT_COLUNA_INTEGER(CODPRODSUB)
  KVT_COLUNA_DATA(DATASAIDA)
  KVT_COLUNA_VARIANT(QTDCONSUMIDA)
};

class TOKA_EMP_TMOVOSINSUMOSK235_K255MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVOSINSUMOSK235_K255> {
  KVT_CLASS(TOKA_EMP_TMOVOSINSUMOSK235_K255MGR, TOKA_EMP_TMOVOSINSUMOSK235_K255)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVOSINSUMOSK235_K255>::TBlocoKMGRPadrao;
  // Import mode: aggregation 2, container "FCK235K255", packets of 4000, the session of its owner.
  static TOKA_EMP_TMOVOSINSUMOSK235_K255MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                                       bool prHugeFileForTpIntegracao = false);
  const TMembroBlocoK& Membro() const override;
  // The next order under the stored parent (company and parent key as text).
  int GetChaveServidor(const std::string& prCodEmp, const std::string& prChave, int prOrdem);
  void GetConsultaK235K255_Filtrada(int prCodEmp, int prChave);
  // The server links the substitutes of the session's rows (BDALTCODPRODSUB; null when none).
  void VincularProdutoSubstituto();
  void GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
};

class TOKA_EMP_TMOVK230_K250 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVK230_K250, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(INDUSTRIALIZADOCAO)
  KVT_COLUNA_STRING(ORDEMPROD)
  KVT_COLUNA_DATA(DATAPRODINI)
  KVT_COLUNA_DATA(DATAPRODFIN)
  KVT_COLUNA_VARIANT(QTDPROD)
  KVT_COLUNA_INTEGER(REFLAN)
  KVT_COLUNA_INTEGER(CODTER)
};

class TOKA_EMP_TMOVK230_K250MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVK230_K250> {
  KVT_CLASS(TOKA_EMP_TMOVK230_K250MGR, TOKA_EMP_TMOVK230_K250)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVK230_K250>::TBlocoKMGRPadrao;
  // With its K235/K255 manager (owned); import mode: caption "K230 e K250 - Lançamento de itens
  // produzidos", container "FCK230K250", a new session, the same on the child.
  static TOKA_EMP_TMOVK230_K250MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                              bool prHugeFileForTpIntegracao = false);
  bool Inicializa() override;
  const TMembroBlocoK& Membro() const override;
  int GetChaveLancamento_Servidor(int prCodEmp, int prChave, int prQtdChave);
  void AdicionarListaDAOConsulta() { AdicionaNaListaConsulta(false); }
  void GetConsultaK230K250(const TFiltroBlocoK& prFiltro = TFiltroBlocoK());
  // The item type of the produced products still without one, from the products staged in the
  // session prSessaoProdutos (-1: that of the product registry manager of the import) by file code; rows the session does not hold stay null.
  void AtualizaCodTipoSer(int prSessaoProdutos = -1);
  TOKA_EMP_TMOVOSINSUMOSK235_K255MGR* GetOKA_EMP_TMOVOSINSUMOSK235_K255() const { return FInsumos; }

protected:
  TDAOFactory* FilhoBlocoK() const override;
  int ReservaChaves(int prEmp, int prQtd) override { return GetChaveLancamento_Servidor(prEmp, 0, prQtd); }
  void ValidaSessao(TYKMetodosClient& prCliente, int prSessao) override;

private:
  TOKA_EMP_TMOVOSINSUMOSK235_K255MGR* FInsumos = nullptr;  // owned (component child)
};

// ---- K215 and K210 ----------------------------------------------------------------------------

class TOKA_EMP_TMOVK215 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVK215, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODPRODK215)
  KVT_COLUNA_CURRENCY(QTDPRODK215)
};

class TOKA_EMP_TMOVK215MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVK215> {
  KVT_CLASS(TOKA_EMP_TMOVK215MGR, TOKA_EMP_TMOVK215)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVK215>::TBlocoKMGRPadrao;
  static TOKA_EMP_TMOVK215MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                         bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVK215MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  const TMembroBlocoK& Membro() const override;
  int GetChaveServidor(const std::string& prCodEmp, const std::string& prChave, int prOrdem);
  void GetConsultaK215_Filtrada(int prCodEmp, int prChave);
};

class TOKA_EMP_TMOVK210 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVK210, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_STRING(ORDEMPROD)
  KVT_COLUNA_DATA(DATAINIPROD)
  KVT_COLUNA_DATA(DATAFIMPROD)
  KVT_COLUNA_CURRENCY(QTDPROD)
};

class TOKA_EMP_TMOVK210MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVK210> {
  KVT_CLASS(TOKA_EMP_TMOVK210MGR, TOKA_EMP_TMOVK210)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVK210>::TBlocoKMGRPadrao;
  // With its K215 manager (owned, on the same session); caption "K210 - Desmontagem de mercadorias".
  static TOKA_EMP_TMOVK210MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                         bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVK210MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  const TMembroBlocoK& Membro() const override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  void AdicionarListaDAOConsulta() { AdicionaNaListaConsulta(true); }
  void GetConsultaK210(const TFiltroBlocoK& prFiltro = TFiltroBlocoK());
  TOKA_EMP_TMOVK215MGR* GetOKA_EMP_TMOVK215() const { return FK215; }

protected:
  TDAOFactory* FilhoBlocoK() const override;
  int ReservaChaves(int prEmp, int prQtd) override { return GetChaveServidor(prEmp, 0, prQtd); }
  void ValidaSessao(TYKMetodosClient& prCliente, int prSessao) override;

private:
  TOKA_EMP_TMOVK215MGR* FK215 = nullptr;
};

// ---- K265 and K260 ----------------------------------------------------------------------------

class TOKA_EMP_TMOVK265 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVK265, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODPRODK265)
  KVT_COLUNA_CURRENCY(QTDCONSUMIDA)
  KVT_COLUNA_CURRENCY(QTDRETORNADA)
};

class TOKA_EMP_TMOVK265MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVK265> {
  KVT_CLASS(TOKA_EMP_TMOVK265MGR, TOKA_EMP_TMOVK265)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVK265>::TBlocoKMGRPadrao;
  static TOKA_EMP_TMOVK265MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                         bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVK265MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  const TMembroBlocoK& Membro() const override;
  int GetChaveServidor(const std::string& prCodEmp, const std::string& prChave, int prOrdem);
  void GetConsultaK265_Filtrada(int prCodEmp, int prChave);
};

class TOKA_EMP_TMOVK260 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVK260, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_STRING(ORDEMPROD)
  KVT_COLUNA_DATA(DATAINIPROD)
  KVT_COLUNA_CURRENCY(QTDSAIDA)
  KVT_COLUNA_DATA(DATAFIMPROD)
  KVT_COLUNA_CURRENCY(QTDRETORNO)
};

class TOKA_EMP_TMOVK260MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVK260> {
  KVT_CLASS(TOKA_EMP_TMOVK260MGR, TOKA_EMP_TMOVK260)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVK260>::TBlocoKMGRPadrao;
  // With its K265 manager (owned); caption "K260 - Reprocessamento/reparo de produto/insumo".
  static TOKA_EMP_TMOVK260MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                         bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVK260MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  const TMembroBlocoK& Membro() const override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  void AdicionarListaDAOConsulta() { AdicionaNaListaConsulta(false); }
  void GetConsultaK260(const TFiltroBlocoK& prFiltro = TFiltroBlocoK());
  TOKA_EMP_TMOVK265MGR* GetOKA_EMP_TMOVK265() const { return FK265; }

protected:
  TDAOFactory* FilhoBlocoK() const override;
  int ReservaChaves(int prEmp, int prQtd) override { return GetChaveServidor(prEmp, 0, prQtd); }
  void ValidaSessao(TYKMetodosClient& prCliente, int prSessao) override;

private:
  TOKA_EMP_TMOVK265MGR* FK265 = nullptr;
};

// ---- K275 and K270 ----------------------------------------------------------------------------

class TOKA_EMP_TMOVK275 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVK275, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODPRODITEM)
  KVT_COLUNA_INTEGER(CODPRODSUB)
  KVT_COLUNA_CURRENCY(QTDPOSITIVAK275)
  KVT_COLUNA_CURRENCY(QTDNEGATIVAK275)
};

class TOKA_EMP_TMOVK275MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVK275> {
  KVT_CLASS(TOKA_EMP_TMOVK275MGR, TOKA_EMP_TMOVK275)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVK275>::TBlocoKMGRPadrao;
  static TOKA_EMP_TMOVK275MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                         bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVK275MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  const TMembroBlocoK& Membro() const override;
  int GetChaveServidor(const std::string& prCodEmp, const std::string& prChave, int prOrdem);
  void GetConsultaK275_Filtrada(int prCodEmp, int prChave);
  void VincularProdutoSubstituto();
  void GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
  // The framework's update of one session column; a new substitute (BDCODPRODSUB) also refreshes
  // the row's substitute file code and description from the product registry.
  void SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                           TTipoLigacaoHugeFile prTipo) override;
};

class TOKA_EMP_TMOVK270 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVK270, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(CODIGO)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_STRING(ORDEMPROD)
  KVT_COLUNA_DATA(DATAINIPROD)
  KVT_COLUNA_DATA(DATAFIMPROD)
  KVT_COLUNA_CURRENCY(QTDPOSITIVA)
  KVT_COLUNA_CURRENCY(QTDNEGATIVA)
};

class TOKA_EMP_TMOVK270MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVK270> {
  KVT_CLASS(TOKA_EMP_TMOVK270MGR, TOKA_EMP_TMOVK270)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVK270>::TBlocoKMGRPadrao;
  // With its K275 manager (owned); caption "K270 - Correção de apontamento".
  static TOKA_EMP_TMOVK270MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                         bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVK270MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  const TMembroBlocoK& Membro() const override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  void AdicionarListaDAOConsulta() { AdicionaNaListaConsulta(false); }
  void GetConsultaK270(const TFiltroBlocoK& prFiltro = TFiltroBlocoK());
  TOKA_EMP_TMOVK275MGR* GetOKA_EMP_TMOVK275() const { return FK275; }

protected:
  TDAOFactory* FilhoBlocoK() const override;
  int ReservaChaves(int prEmp, int prQtd) override { return GetChaveServidor(prEmp, 0, prQtd); }
  void ValidaSessao(TYKMetodosClient& prCliente, int prSessao) override;

private:
  TOKA_EMP_TMOVK275MGR* FK275 = nullptr;
};

// ---- K280 -------------------------------------------------------------------------------------

class TOKA_EMP_TMOVK280 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVK280, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODPOSSE)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_DATA(DATAESTOQUE)
  KVT_COLUNA_CURRENCY(QTDCORPOS)
  KVT_COLUNA_CURRENCY(QTDCORNEG)
  KVT_COLUNA_INTEGER(CODTER)
};

class TOKA_EMP_TMOVK280MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVK280> {
  KVT_CLASS(TOKA_EMP_TMOVK280MGR, TOKA_EMP_TMOVK280)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVK280>::TBlocoKMGRPadrao;
  ~TOKA_EMP_TMOVK280MGR() override;
  // Session copy: caption "K280 - Correção de apontamento - estoque escriturado", container
  // "FCK280", a new session, and the possession codes (owned) opened on all their rows.
  static TOKA_EMP_TMOVK280MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                         bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVK280MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  const TMembroBlocoK& Membro() const override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  void AdicionarListaDAOConsulta() { AdicionaNaListaConsulta(false); }
  void GetConsultaK280(const TFiltroBlocoK& prFiltro = TFiltroBlocoK());
  TOKA_BASE_TTABCODPOSMGR* GetOKA_BASE_TTABCODPOSExistentes() const { return FPosses; }

protected:
  int ReservaChaves(int prEmp, int prQtd) override { return GetChaveServidor(prEmp, 0, prQtd); }
  void ValidaSessao(TYKMetodosClient& prCliente, int prSessao) override;
  bool PosseComParticipante() const override { return true; }

private:
  TOKA_BASE_TTABCODPOSMGR* FPosses = nullptr;
};

// The rows of the manager's session still without a product in prAlt take the product of their
// file code prCodSaida: the registry's, else the one staged in the products' session
// prSessaoProdutos (products new in the file, lent there while their review waits). Rows already
// linked are left as they are.
void VinculaProdutoBlocoKSessao(TDAOFactory& prDAO, const char* prCodSaida, const char* prAlt, int prSessaoProdutos);

}  // namespace escrita
