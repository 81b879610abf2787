#pragma once
// Joint production of block K, per company: a production order of the company's own joint
// production (K290) with the items it produced (K291) and the inputs it consumed (K292), and a joint
// production carried out by third parties (K300) with its items (K301) and inputs (K302). A child
// row carries its header's company and key in BDCODEMP, BDCHAVE and is numbered by BDORDEM inside
// it; header keys and child orders come from the application server.
//
// In an import session the managers follow the rest of block K (uBlocoKDBMGR.h): the server links
// the children's products from their file codes and checks the family (SetInconsistenciasBlocoK290
// / K300), a finding anywhere in a family holds its header with both children back, and the
// confirmation of the header writes the other families in one transaction with the server's keys,
// answering false with the database's text (and clearing nothing) when a statement fails.

#include <string>
#include <vector>

#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "import/stock/uBlocoKDBMGR.h"

namespace escrita {

class TOKA_EMP_TMOVINSUMOK290_K300MGR;

// ---- headers ----------------------------------------------------------------------------------

class TOKA_EMP_TMOVK290_K300 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVK290_K300, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(REFLAN)
  KVT_COLUNA_INTEGER(CHAVE)
};

class TOKA_EMP_TMOVK290 : public TOKA_EMP_TMOVK290_K300 {
  KVT_CLASS(TOKA_EMP_TMOVK290, TOKA_EMP_TMOVK290_K300)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVK290_K300)
  KVT_COLUNA_DATA(DATAINI)
  KVT_COLUNA_DATA(DATAFIN)
  KVT_COLUNA_STRING(ORDEMPROD)
};

class TOKA_EMP_TMOVK300 : public TOKA_EMP_TMOVK290_K300 {
  KVT_CLASS(TOKA_EMP_TMOVK300, TOKA_EMP_TMOVK290_K300)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVK290_K300)
  KVT_COLUNA_DATA(DATA)
};

// Manager base of both headers: its item-produced and input-consumed managers (owned, component
// children), the consultations and the session support.
class TOKA_EMP_TMOVK290_K300MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVK290_K300> {
  KVT_CLASS(TOKA_EMP_TMOVK290_K300MGR, TOKA_EMP_TMOVK290_K300)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVK290_K300>::TBlocoKMGRPadrao;
  TOKA_EMP_TMOVINSUMOK290_K300MGR* GetDaoItemProduzido() const { return FDaoItemProduzido; }
  void SetDaoItemProduzido(TOKA_EMP_TMOVINSUMOK290_K300MGR* prDao) { FDaoItemProduzido = prDao; }
  TOKA_EMP_TMOVINSUMOK290_K300MGR* GetDaoInsumoConsumido() const { return FDaoInsumoConsumido; }
  void SetDaoInsumoConsumido(TOKA_EMP_TMOVINSUMOK290_K300MGR* prDao) { FDaoInsumoConsumido = prDao; }
  // The first of prQtdChave new keys of company prCodEmp (0 here).
  virtual int GetChaveServidor(int /*prCodEmp*/, int /*prChave*/, int /*prQtdChave*/) { return 0; }
  // Every column of the stored table, of company prCodEmp (when above 0) and month prRef (when
  // above 0); with neither, every row.
  void GetConsulta(int prCodEmp, int prRef);
  void AdicionarListaDAOConsulta() { AdicionaNaListaConsulta(true); }

protected:
  std::vector<TDAOFactory*> FilhosBlocoK() const override;
  // Keys come as the first of the block; the confirmation wants the highest.
  int ReservaChaves(int prEmp, int prQtd) override;
  // Both headers' managers come with their two children; the common part of CreateMgr.
  template <class TPai, class TItem, class TInsumo>
  static TPai* CriaFamilia(TComponent* prOwner, const char* prTabela, bool prCad, bool prIntegracao, bool prHuge,
                           const char* prCaption, const char* prContainer);

private:
  TOKA_EMP_TMOVINSUMOK290_K300MGR* FDaoItemProduzido = nullptr;
  TOKA_EMP_TMOVINSUMOK290_K300MGR* FDaoInsumoConsumido = nullptr;
};

class TOKA_EMP_TMOVK290MGR : public TOKA_EMP_TMOVK290_K300MGR {
  KVT_CLASS(TOKA_EMP_TMOVK290MGR, TOKA_EMP_TMOVK290_K300MGR)

public:
  using TOKA_EMP_TMOVK290_K300MGR::TOKA_EMP_TMOVK290_K300MGR;
  KVT_COLUNA_DATA(DATAINI)
  KVT_COLUNA_DATA(DATAFIN)
  KVT_COLUNA_STRING(ORDEMPROD)
  // "tbOKA_EMP_TMOVK290" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; the session
  // table with both import flags (node "K290 - Produção conjunta – ordem de produção", container
  // "FCK290", a new session, packets of 4000), with its K291 and K292 managers.
  static TOKA_EMP_TMOVK290MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                         bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVK290MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  const TMembroBlocoK& Membro() const override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) override;
  // The first key of a stored production order of the company (all companies with 0) whose code is
  // prOrdemProducao, other than prChave (when above 0); 0 when none.
  int GetChaveOrdemProducao(int prCodemp, int prChave, const std::string& prOrdemProducao);

protected:
  void ValidaSessao(TYKMetodosClient& prCliente, int prSessao) override;
};

class TOKA_EMP_TMOVK300MGR : public TOKA_EMP_TMOVK290_K300MGR {
  KVT_CLASS(TOKA_EMP_TMOVK300MGR, TOKA_EMP_TMOVK290_K300MGR)

public:
  using TOKA_EMP_TMOVK290_K300MGR::TOKA_EMP_TMOVK290_K300MGR;
  KVT_COLUNA_DATA(DATA)
  // As K290: node "K300 - Produção conjunta – industrialização efetuada por terceiros", container
  // "FCK300", with its K301 and K302 managers.
  static TOKA_EMP_TMOVK300MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                         bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVK300MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  const TMembroBlocoK& Membro() const override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) override;

protected:
  void ValidaSessao(TYKMetodosClient& prCliente, int prSessao) override;
};

// ---- items produced and inputs consumed -------------------------------------------------------

class TOKA_EMP_TMOVINSUMOK290_K300 : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVINSUMOK290_K300, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_CURRENCY(QTDITEM)
};

// Manager base of the four children.
class TOKA_EMP_TMOVINSUMOK290_K300MGR : public TBlocoKMGRPadrao<TOKA_EMP_TMOVINSUMOK290_K300> {
  KVT_CLASS(TOKA_EMP_TMOVINSUMOK290_K300MGR, TOKA_EMP_TMOVINSUMOK290_K300)

public:
  using TBlocoKMGRPadrao<TOKA_EMP_TMOVINSUMOK290_K300>::TBlocoKMGRPadrao;
  TOKA_EMP_TMOVINSUMOK290_K300MGR* GetDaoLanSecundario() const { return FDaoLanSecundario; }
  void SetDaoLanSecundario(TOKA_EMP_TMOVINSUMOK290_K300MGR* prDao) { FDaoLanSecundario = prDao; }
  // A new reading manager of the same class (the caller frees it); none here.
  virtual TOKA_EMP_TMOVINSUMOK290_K300MGR* NewDaoConsulta() { return nullptr; }
  // The next order under the stored header (company and header key as text); 0 here.
  virtual int GetChaveServidor(const std::string& /*prCodEmp*/, const std::string& /*prChave*/, int /*prOrdem*/) {
    return 0;
  }
  virtual std::string GetCaption() const { return {}; }
  virtual std::string GetCaptionConsulta() const { return {}; }
  virtual int GetTipoCodigo() const { return 0; }
  virtual int GetTipoProduto() const { return 0; }
  // The order of the first row held by this manager (in its order) of the same header with the same
  // product, when that order differs from prOrdem; 0 otherwise. The current row stays.
  int GetOrdemProdutoRepetido(int prCodEmp, int prChave, int prOrdem, int prCodProd);
  // The host screen "TfrLancamentoInsumosK290_K300" with this manager.
  void Show(TComponent* prSender);

protected:
  // The common part of the children's CreateMgr (aggregation 2, containers, packets, session).
  template <class T>
  static T* CriaFilho(TComponent* prOwner, const char* prTabela, bool prCad, bool prIntegracao, bool prHuge,
                      const char* prContainer);
  template <class T>
  static T* CriaFilhoFirst0(TComponent* prOwner, const char* prTabela, bool prCad);

private:
  TOKA_EMP_TMOVINSUMOK290_K300MGR* FDaoLanSecundario = nullptr;
};

#define ESCRITA_FILHO_PRODUCAO_CONJUNTA(Classe)                                                          \
  class Classe : public TOKA_EMP_TMOVINSUMOK290_K300MGR {                                                \
    KVT_CLASS(Classe, TOKA_EMP_TMOVINSUMOK290_K300MGR)                                                  \
                                                                                                         \
  public:                                                                                                \
    using TOKA_EMP_TMOVINSUMOK290_K300MGR::TOKA_EMP_TMOVINSUMOK290_K300MGR;                             \
    static Classe* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,                 \
                             bool prHugeFileForTpIntegracao = false);                                    \
    static Classe* CreateMgrFirst0(TComponent* prOwner, bool prCad);                                     \
    bool Inicializa() override;                                                                          \
    const TMembroBlocoK& Membro() const override;                                                        \
    TOKA_EMP_TMOVINSUMOK290_K300MGR* NewDaoConsulta() override;                                          \
    int GetChaveServidor(const std::string& prCodEmp, const std::string& prChave, int prOrdem) override; \
    std::string GetCaption() const override;                                                             \
    std::string GetCaptionConsulta() const override;                                                     \
    int GetTipoCodigo() const override;                                                                  \
    int GetTipoProduto() const override;                                                                 \
  };

// K291 and K301: items produced; K292 and K302: inputs consumed.
ESCRITA_FILHO_PRODUCAO_CONJUNTA(TOKA_EMP_TMOVK291MGR)
ESCRITA_FILHO_PRODUCAO_CONJUNTA(TOKA_EMP_TMOVK292MGR)
ESCRITA_FILHO_PRODUCAO_CONJUNTA(TOKA_EMP_TMOVK301MGR)
ESCRITA_FILHO_PRODUCAO_CONJUNTA(TOKA_EMP_TMOVK302MGR)
#undef ESCRITA_FILHO_PRODUCAO_CONJUNTA

// Plain data-access classes of the four child tables (the managers do not derive from them).
#define ESCRITA_TABELA_PRODUCAO_CONJUNTA(Classe) \
  class Classe : public TDAOFactory {            \
    KVT_CLASS(Classe, TDAOFactory)               \
                                                 \
  public:                                        \
    KVT_CONSTRUTOR_TABELA(TDAOFactory)           \
    KVT_COLUNA_INTEGER(CODEMP)                   \
    KVT_COLUNA_INTEGER(CHAVE)                    \
    KVT_COLUNA_INTEGER(ORDEM)                    \
    KVT_COLUNA_INTEGER(CODPROD)                  \
    KVT_COLUNA_CURRENCY(QTDITEM)                 \
  };
ESCRITA_TABELA_PRODUCAO_CONJUNTA(TOKA_EMP_TMOVK291)
ESCRITA_TABELA_PRODUCAO_CONJUNTA(TOKA_EMP_TMOVK292)
ESCRITA_TABELA_PRODUCAO_CONJUNTA(TOKA_EMP_TMOVK301)
ESCRITA_TABELA_PRODUCAO_CONJUNTA(TOKA_EMP_TMOVK302)
#undef ESCRITA_TABELA_PRODUCAO_CONJUNTA

}  // namespace escrita
