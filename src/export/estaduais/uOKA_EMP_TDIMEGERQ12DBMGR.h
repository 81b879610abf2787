#pragma once
// Quadro 12 of the DIME: the amounts to pay of the worksheet with their revenue code, due-date class
// and due date (OKA_EMP_TDIMEGERQ12), and the obligations to pay they make in the SPED tables: an
// E116 obligation per qualifying row (origin 137, link TOL_OKA_EMP_TDIMEQ12_E116) and, for the ICMS
// sub-assessment, a 1926 obligation (link TOL_OKA_EMP_TDIMEQ12_1926). The same E116 rule serves the
// special debits (uOKA_EMP_TDIMEGERDEBESPDBMGR.h, origin 138).

#include <string>
#include <vector>

#include "export/estaduais/uOKA_EMP_TDIMESCGERDBMGR.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TConexaoBanco;

// The rule every obligation made from the DIME follows.
class TTOL_OKA_EMP_PADRAO_E116MGR {
public:
  // Whether an amount may become an E116 obligation: the company has a SPED ICMS configuration
  // (prConfIcmsSped above 0), the amount is above 0, the revenue code (key of TCODREC) is one of the
  // official codes of the DIME's list, and a code of key 1791 only with class 10014.
  static bool PodeLancarAjuste(TConexaoBanco& prConexao, Currency prValor, int prCodRec, int prClasse,
                               int prConfIcmsSped);
  // The official revenue codes an E116 obligation of the DIME may carry.
  static const std::vector<std::string>& CodigosReceita();
};

class TOKA_EMP_TDIMEGERQ12 : public TOKA_EMP_TDIMEGERQPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TDIMEGERQ12, TOKA_EMP_TDIMEGERQPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERQPADRAOMGR)

  KVT_COLUNA_DATA(DATAREC)
  KVT_COLUNA_INTEGER(CLAVENDIMEGERQ12)
  KVT_COLUNA_INTEGER(CODRECDIMEGERQ12)
  KVT_COLUNA_INTEGER(CLASSECODREC)
  KVT_COLUNA_STRING(NUMACORDO)
};

class TOKA_EMP_TDIMEGERQ12MGR : public TOKA_EMP_TDIMEGERQ12 {
  KVT_CLASS(TOKA_EMP_TDIMEGERQ12MGR, TOKA_EMP_TDIMEGERQ12)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERQ12)
  // "TBOKA_EMP_TDIMEGERQ12" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TDIMEGERQ12MGR* CreateMGR(TComponent* prOwner, bool prCad);

  void SetNomeCampoTabela() override;
  // The plan's active quadro-12 formulas, by field.
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  // Every formula writes one row: value, revenue code and class (when not 0), due date, agreement
  // number (when not blank).
  void GravaResultCompletaCalculo(TParserFormulaKVT* prParser, double prValor) override;

  // The due date of revenue code prCodRec (key of TCODREC) and due-date class prClasse for reference
  // prReferencia of company prEmpresa: the class kind moves the base month (0 one back, 2 one on, 4
  // two on, others none), the due month is the next (or, for a PRODEC company, the base plus its
  // months of deferral); the last day of it with the last-day flag (kind 3: the last working day on
  // or before it), else the class's day (kind 3: the day after that many working days). A class
  // without a day takes day 1 after an information; a day the due month lacks raises, naming code
  // and class. A code and class not registered: date 0.
  static TDateTime fRetornaDataClasseVenc(TConexaoBanco& prConexao, int prCodRec, int prClasse, int prReferencia,
                                          int prEmpresa);
  // BDDATAVENC of OKA_SP_RETORNA_DIME_VENC_PRODEC for the company and reference.
  static TDateTime fRetornaVencProdec(TConexaoBanco& prConexao, int prEmpresa, int prReferencia);
  // Whether the company's SPED ICMS configuration makes its E116 obligations itself.
  static bool GeraE116PorSped(TConexaoBanco& prConexao, int prEmpresa, int prReferencia);
  // The links of the rows of company prEmpresa, reference prReferencia and period code prPeriodo:
  // nothing when GeraE116PorSped; otherwise per row its old links (and so their obligations of
  // origin 137) are removed and, when the rules allow, one E116 and one 1926 obligation are written
  // with their links. Returns the number of E116 obligations written.
  int LancaOnline(int prEmpresa, int prReferencia, int prPeriodo);

private:
  // The company's sub-assessment whose 1926 obligations the DIME makes (0: none), looked up per
  // company.
  int CodigoSubApuracao(int prEmpresa);
};

}  // namespace escrita
