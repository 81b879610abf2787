#pragma once
// The Simples Nacional conference report: for a head office (and its branches), a tax and a month,
// the stored assessment lines and, under each line, the documents, Redução Z readings and
// spreadsheet rows it was built from, the formulas of its configuration and the balances of the
// previous months. Five datasets, linked by their index and master fields; MsgInconsistencia says
// why there is nothing to print.

#include <string>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

class TSQLMGR;

class TSQLRelSNMGR : public TComponent {
  KVT_CLASS(TSQLRelSNMGR, TComponent)

public:
  explicit TSQLRelSNMGR(TComponent* prOwner);
  ~TSQLRelSNMGR() override;

  // Company, reference and tax 0, by competence (-1), no source selected, no message.
  void Inicializa();
  // Fills the datasets (see the class comment).
  void Execute();

  int CodEmp = 0;        // the head office whose lines are read
  int CodImp = 0;        // tax of the assessment
  int Ref = 0;           // reference month YYYYMM
  int TipoApuracao = 0;  // 0 or less by competence (document items), 1 or more by payments
  bool EmissaoPelaCentral = false;  // the stored calculation must exist before the report runs
  bool ckEntrada = false, ckSaida = false, ckServico = false, ckReducaoZ = false, ckPlaCred = false,
       ckPlaDeb = false;  // source kinds to list
  bool ckFormula = false, ckSaldo = false;  // also list formulas, balances
  // The companies whose stored lines are read instead of the head office's lines (empty: the head
  // office's), and the bases they are restricted to (empty: every base).
  std::vector<int> FiltroPorEmp;
  std::vector<int> FiltroPorBase;
  std::string MsgInconsistencia;

  TSQLMGR* DAOSimplesNacional() const { return FDAOSimplesNacional; }
  TSQLMGR* DAORelatorio() const { return FDAORelatorio; }
  TSQLMGR* DAOFormulas() const { return FDAOFormulas; }
  TSQLMGR* DAOFormulasCad() const { return FDAOFormulasCad; }
  TSQLMGR* DAOSaldos() const { return FDAOSaldos; }

protected:
  // A dataset freed by the owner first is forgotten.
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TSQLMGR* FDAOSimplesNacional;
  TSQLMGR* FDAORelatorio;
  TSQLMGR* FDAOFormulas;
  TSQLMGR* FDAOFormulasCad;
  TSQLMGR* FDAOSaldos;

  bool AlgumaOrigem() const;
  // The stored lines selected, with their base and activity descriptions and branch flag (alias S).
  std::string SelecaoLinhas(bool prComFiltros) const;
  void AbreLinhas();
  void AbreDocumentos();
  void AbreFormulas();
  void AbreSaldos();
};

}  // namespace escrita
