#pragma once
// Manager of the Simples Nacional debit spreadsheet (OKA_EMP_TPLANILHASNDEB): rows kept on the
// host's screen and rows written by imports for exit items that annul transport services (natures
// 5206, 6206 and 7206), staged in the import session.

#include "simples/uOKA_EMP_TPLANILHASNDEBCREDPADRAODB.h"

namespace escrita {

class TOKA_EMP_TPLANILHASNDEBMGR : public TOKA_EMP_TPLANILHASNDEBCREDPADRAO {
  KVT_CLASS(TOKA_EMP_TPLANILHASNDEBMGR, TOKA_EMP_TPLANILHASNDEBCREDPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TPLANILHASNDEBCREDPADRAO)

  // Dataset "tbOKA_EMP_TPLANILHASNDEB" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  // With prIntegracao the rows are staged in the import session and the dataset opens empty with
  // the display columns BDDESCATIV, BDDESCIMP, BDDESCTIPOIMP, BDDESC, BDSIGLAUF and BDCODNAT.
  // Review caption "Anulação de saídas do simples nacional", own tree node.
  static TOKA_EMP_TPLANILHASNDEBMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  // Structure only.
  static TOKA_EMP_TPLANILHASNDEBMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

  KVT_COLUNA_CURRENCY(VALORDEB)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)

  // True when the first four digits of the seven-digit nature are 5206, 6206 or 7206.
  static bool CFOPAnulacaoTransporte(int prNatureza);
  // A new row key of the company, from the application server.
  int GetCODPLASNServidor(int prCodEmp);
  // The row key stored for an exit item, 0 when it has no debit row.
  static int GetCODPLASNLancamento(TComponent* prSender, int prCodEmp, int prChave, int prOrdem);
  // When the debit manager holds a row for the exit item on which the dataset stands, asks whether
  // to delete it from the import and deletes it on Yes.
  static void DeleteLancamentoDebitoSimplesNacional(TOKA_EMP_TPLANILHASNDEBMGR* prDebito, TDAOFactory* prDataSet);
};

}  // namespace escrita
