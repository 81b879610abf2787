#pragma once
// Manager of the Simples Nacional balances (OKA_EMP_TSALDOSN) and the import record that stages
// one balance row per company and month of the statements imported.

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "simples/uOKA_EMP_TSALDOSNDB.h"

namespace escrita {

class TOKA_EMP_TSALDOSNMGR : public TOKA_EMP_TSALDOSN {
  KVT_CLASS(TOKA_EMP_TSALDOSNMGR, TOKA_EMP_TSALDOSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSALDOSN)

  // Dataset "tbOKA_EMP_TSALDOSN" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; with
  // prIntegracao the rows are staged in the import session (TMP_OKA_EMP_TSALDOSN_TEMP) under a new
  // session number. Review caption "Extrato Simples Nacional", own tree node.
  static TOKA_EMP_TSALDOSNMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  bool Inicializa() override;

  // Whether the company has a row of that reference other than the key given (any row with a
  // key <= 0).
  bool ExisteChaveUnica(int prCODEMP, int prCHAVE, int prReferencia);
  bool ExisteChaveUnica(int prCODEMP, int prReferencia) { return ExisteChaveUnica(prCODEMP, 0, prReferencia); }
  // Opens the balances of the companies listed (every company when the list is empty) with a
  // reference in [prRefIni, prRefFim] (a bound of 0 is open), ordered by company and key.
  void GetConsulta(const std::vector<int>& prEmpresas, int prRefIni = 0, int prRefFim = 0);
  // Opens, per company and reference, the sums of BDVALOR and BDVALENQSAL of the companies listed,
  // for the references from GetDecMesRef(prRef, 12) to prRef (both included), ordered by company and
  // reference. An empty list opens nothing.
  void GetSaldoCalculoSN(const std::vector<int>& prEmpresas, int prRef);
  // The lookup of stored rows (company, key, reference), created once and loaded.
  void SetDAOExtratoSNExistente();
  TOKA_EMP_TSALDOSNMGR* DAOExtratoSNExistentes = nullptr;  // owned

  // Check of a staged row: when the company already has a row of its month, asks whether to update
  // it (the answer given to all stands for the rest of the run); a row not to be written is marked
  // BDINCONSISTENTE = 2.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prInconsistencia) override;

  // The reference being checked (cleared by Inicializa).
  int FReferencia = 0;
};

// One statement row handed to the staged balances.
class TImportacaoExtratoSN {
public:
  explicit TImportacaoExtratoSN(TComponent* prOwner) : FOwner(prOwner) {}

  TOKA_EMP_TSALDOSNMGR* DAOExtratoSN = nullptr;  // the staged balances (not owned)
  int CODEMPLay = 0;
  std::string CNPJEMPLay;
  int REFERENCIALay = 0;
  Currency VALORLay;
  Currency VALOREXTERNOLay;
  Currency VALENQSALLay;
  int CHAVELay = 0;

  void InicializaVariaveis();
  // Stages the row: the row of the same company and month already staged takes the values added,
  // else a new row (keyed by the stored row's key, in bdEDITCHAVE too, when the month is stored).
  void SetRegistro();

private:
  TComponent* FOwner;
};

}  // namespace escrita
