#pragma once
// TImportacaoEstoqueEscrituradoK200MGR: the stock at the end of the period (K200 rows) of one
// company read from a comma-separated text file, one row a line: date YYYYMMDD (quotes allowed),
// product code of the file, quantity, possession indicator (0, 1, 2), participant code, its CNPJ/CPF
// and its state registration. The rows are staged by the K200 record of the SPED import and
// reviewed in the import review ("TfrImportacaoSpedTreeView"), where they are confirmed. Lines
// dated outside the period, blank or of fewer than seven fields are skipped (the last with a
// message naming the line).

#include <string>

#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"

namespace escrita {

class TImportacaoK200;
class TObjListaDAOConsulta;
class TSQLMGR;

class TImportacaoEstoqueEscrituradoK200MGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR {
  KVT_CLASS(TImportacaoEstoqueEscrituradoK200MGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  using TImportacao_EmpresaDataIniFim_Torvane_MGR::TImportacao_EmpresaDataIniFim_Torvane_MGR;
  ~TImportacaoEstoqueEscrituradoK200MGR() override;

  static TImportacaoEstoqueEscrituradoK200MGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  // Reads the file into the K200 session, commits it and opens the review.
  void Execute() override;
  bool ImplementouTorvane() const { return true; }

  void CriaDAONodos() override;
  void SetListaSessaoDAO() override;
  void ChamaProcessoTreeView() override;

  TImportacaoK200* GetImportacaoLancamentoK200() const { return FImportacaoLancamentoK200; }

private:
  void Libera();

  TObjListaDAOConsulta* FObjListaDAOConsulta = nullptr;  // owned
  TImportacaoK200* FImportacaoLancamentoK200 = nullptr;  // owned
  TSQLMGR* FParticipanteDAO = nullptr;                   // owned
};

}  // namespace escrita
