#pragma once
// Fuel data (C171) of incoming product lines (OKA_EMP_TC171ENT): the tank that received the fuel
// and the quantity put into it, one row per tank numbered by BDORDEMC171 within the entry.
// TImportacaoC171 is the SPED importer's writer of the rows.

#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TOKA_EMP_TC171ENT : public TDAOFactoryLancamentoItensProdutoMGR {
  KVT_CLASS(TOKA_EMP_TC171ENT, TDAOFactoryLancamentoItensProdutoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensProdutoMGR)

  KVT_COLUNA_INTEGER(ORDEMC171)
  KVT_COLUNA_INTEGER(NUMTANQUE)
  KVT_COLUNA_CURRENCY(QTDEVOLUME)
  // The document key of the SPED file (import datasets only).
  std::string GetChaveSped() { return FieldByName("BDCHAVESPED").AsString(); }
  void SetChaveSped(const std::string& prValor) { FieldByName("BDCHAVESPED").SetAsString(prValor); }
};

class TOKA_EMP_TC171ENTMGR : public TOKA_EMP_TC171ENT {
  KVT_CLASS(TOKA_EMP_TC171ENTMGR, TOKA_EMP_TC171ENT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC171ENT)

  // Table OKA_EMP_TC171ENT, dataset "tbOKA_EMP_TC171ENT". Editing: in memory numbered by
  // BDORDEMC171, imports included. Otherwise post mode 1 during imports (with prHugeFileForTpIntegracao
  // over the session table, in packets of 2000, under the current import session; else on the empty
  // structure with the review columns), in memory outside them.
  static TOKA_EMP_TC171ENTMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                         bool prHugeFileForTpIntegracao = false);

  bool Inicializa() override;
  void Show(TComponent* prOwner);
  // "Não há dados a serem importados!" without rows, else the review grid of the tanks.
  void ShowGridImportacao(TComponent* prSender);
  static void ClickC171(TComponent* prOwner, TDAOFactory* prMaster);

  // At most one warning for the current row: the missing tank, else a quantity not above zero.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool GravaTemporarioNaBase() override;
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  std::string GetDeleteHugeFileForTpIntegracao() override;
  std::string GetSQLInconsistencias() override;
};

// Writer of the SPED importer: Inicializa, the values of one tank, SetRegistro once per tank.
class TImportacaoC171 {
public:
  explicit TImportacaoC171(TComponent* prOwner = nullptr);

  // Key values, tank and quantity back to not given (-1); the running order is kept.
  void Inicializa();
  void SetCodEmpLay(int p) { FCodEmp = p; }
  void SetChaveLay(int p) { FChave = p; }
  void SetOrdemLay(int p) { FOrdem = p; }
  void SetOrdemProLay(int p) { FOrdemPro = p; }
  void SetNumTanqueLay(int p) { FNumTanque = p; }
  void SetQtdeVolumeLay(Currency p) { FQtdeVolume = p; }
  void SetChaveSped(const std::string& p) { FChaveSped = p; }
  void SetDAOC171(TOKA_EMP_TC171ENTMGR* p) { FDao = p; }
  // Appends one tank; the tanks of one entry are numbered 1, 2, 3 ... across its product lines.
  void SetRegistro();

private:
  TOKA_EMP_TC171ENTMGR* FDao = nullptr;
  int FCodEmp = -1;
  int FChave = -1;
  int FOrdem = -1;
  int FOrdemPro = -1;
  int FNumTanque = -1;
  Currency FQtdeVolume = -1;
  std::string FChaveSped;
  int FOrdemC171 = 0;
  int FChaveAnt = 0;
  int FCodEmpAnt = 0;
};

}  // namespace escrita
