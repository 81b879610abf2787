#pragma once
// What the completion worksheets of the SPED ICMS assessment share (the per-state ICMS-ST and DIFAL
// worksheet and the sub-assessment 1920 worksheet): the names of the SPED ICMS configuration, the
// state of a run and the evaluation of one completion formula.

#include <string>

#include "assessment/engine/uGIA_PADRAO.h"

namespace escrita {

class TSQLMGR;

class TPlanilhaICMSSPEDPadraoMGR : public TGIAGERADA_REG_PADRAOMGR {
  KVT_CLASS(TPlanilhaICMSSPEDPadraoMGR, TGIAGERADA_REG_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_REG_PADRAOMGR)

  bool Inicializa() override;
  // Formula column "BDFORMULAICMSSPED", sequence "BDNUMCAMPOICMSSPED", configuration
  // "BDCODCONFICMSSPED", formula table "OKA_BASE_TCONFICMSSPED", quadro "BDCODQICMSSPED" of
  // "OKA_BASE_TCONFICMSSPEDQ".
  void SetNomeCampoTabela() override;

protected:
  // Keeps the run's configuration, company, reference, period, dates, company filter and parser;
  // the rows of the company, period and reference written by an earlier run are deleted and the
  // data set is opened empty.
  void IniciaExecucao(TParserFormulaKVT* prParser, int prConf, int prEmp, int prRef, TTipoPerApuracao prPerApu,
                      TDateTime prDtIni, TDateTime prDtFim, const std::string& prWhereEmp);
  // Evaluates the formula row on which prFormulas stands ("Quadro q Campo f: " as the error prefix):
  // its quadro and field become the current ones, its value (Null: 0) FValCampo, which is answered.
  double AvaliaFormula(TParserFormulaKVT* prParser, TSQLMGR& prFormulas);

  int FQuadroAtu = 0;
};

}  // namespace escrita
