#pragma once
// The rows of the DRCST code plans and their filter lines: how the assessment treats a company's
// operations (rates, MVA, the E111 adjustments a row generates) and which participants, natures,
// products, NCMs and ICMS CSTs a row applies to. The plan screens of the host keep them; the
// assessment reads them by SQL.

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TOKA_BASE_TVINCCODPLANODRCST : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TVINCCODPLANODRCST, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODPLACONFDRCST)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODTER_FIL)
  KVT_COLUNA_INTEGER(CODNAT_FIL)
  KVT_COLUNA_INTEGER(CODPROD_FIL)
  KVT_COLUNA_INTEGER(NCMPROD_FIL)
  KVT_COLUNA_INTEGER(CODCSTICMS_FIL)
  KVT_COLUNA_INTEGER(CODNAT_VENDAS)
  KVT_COLUNA_INTEGER(CODNAT_COMPRAS)
};

class TOKA_BASE_TVINCCODPLANODRCSTMGR : public TOKA_BASE_TVINCCODPLANODRCST {
  KVT_CLASS(TOKA_BASE_TVINCCODPLANODRCSTMGR, TOKA_BASE_TVINCCODPLANODRCST)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TVINCCODPLANODRCST)
  // "tbOKA_BASE_TVINCCODPLANODRCST" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TVINCCODPLANODRCSTMGR* CreateMgr(TComponent* prOwner, bool prCad);
  // The highest of prQtdChave new orders of a row's filter lines (the plan, row and current order
  // are kept for the callers that pass them).
  int GetChaveServidor(int prPlanoAcoesDRCST, int prChave, int prOrdem, int prQtdChave);
  // The filter lines of row prChave of plan prCodPlano with the participant's name, the product's
  // description and the C197 code's official code (BDCODAJUPAD_C197); texts empty when missing.
  void GetConsulta(int prCodPlano, int prChave);
};

class TOKA_BASE_TPLANOACOESCONFDRCST : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCONFDRCST, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODPLACONFDRCST)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(IND_S)
  KVT_COLUNA_CURRENCY(MVASTORIGINAL)
  KVT_COLUNA_CURRENCY(ALIQINTERNA)
  KVT_COLUNA_CURRENCY(ALIQINTERESTADUAL)
  KVT_COLUNA_CURRENCY(MVAAJUSTADA)
  KVT_COLUNA_CURRENCY(MVARED)
  KVT_COLUNA_STRING(GERAE111)
  KVT_COLUNA_INTEGER(CODAJUICMS_CRED)
  KVT_COLUNA_INTEGER(CODAJUICMS_DEB)
  // BDGERAE111 as a Boolean: true when the text reads as true; written as 'TRUE' or 'FALSE'.
  bool GetGERAE111_Bool();
  void SetGERAE111_Bool(bool prValor);
};

class TOKA_BASE_TPLANOACOESCONFDRCSTMGR : public TOKA_BASE_TPLANOACOESCONFDRCST {
  KVT_CLASS(TOKA_BASE_TPLANOACOESCONFDRCSTMGR, TOKA_BASE_TPLANOACOESCONFDRCST)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOACOESCONFDRCST)
  // "tbOKA_BASE_TPLANOACOESCONFDRCST" on "dmYKCadastro" (prCad) or "dmYKConsulta", with its filter
  // lines (same data module, owned), which are not posted with the row.
  static TOKA_BASE_TPLANOACOESCONFDRCSTMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The highest of prQtdChave new row keys (the plan and current key are kept for the callers).
  int GetChaveServidor(int prPlanoAcoesDRCST, int prChave, int prQtdChave);
  // The rows of plan prCodPlano with the C197 observation's text (BDNOMEOBS), the official codes of
  // the C197 code (BDCODAJUPAD_C197) and of the E111 credit and debit codes (BDCODAJUPAD_CRED,
  // BDCODAJUPAD_DEB); texts empty when missing.
  void GetConsulta(int prCodPlano);

  TOKA_BASE_TVINCCODPLANODRCSTMGR* DAOVincDados() const { return FDAOVincDados; }
  // Puts another filter-line manager in place (handed, not owned).
  void SetDAOVincDados(TOKA_BASE_TVINCCODPLANODRCSTMGR* prDAO) { FDAOVincDados = prDAO; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_BASE_TVINCCODPLANODRCSTMGR* FDAOVincDados = nullptr;  // created here (owned) or handed
};

}  // namespace escrita
