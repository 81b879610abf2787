#pragma once
// The SPED ICMS worksheet configuration: the header (OKA_BASE_TCONFICMSSPED, with the settings of the
// automatic E116 and E316 obligations) and the formula rows (OKA_BASE_TCONFICMSSPEDFORM) by which the
// SPED ICMS worksheets evaluate their quadros, selected by the quadro's type.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "simples/uCadConfiguracaoFormulaQuadroPadraodbmgr.h"

namespace escrita {

// The quadro types (BDCODTIPO of OKA_BASE_TCONFICMSSPEDQ) by which the SPED ICMS worksheets select
// their formulas.
enum TTipoQuadroICMSSPED : int {
  tqsICMSSTPorUF = 15,        // ICMS-ST per state
  tqsDIFALAte201612 = 89,     // DIFAL per state, references up to 201612
  tqsDIFALDesde201701 = 90,   // DIFAL per state, references from 201701
  tqsSubApuracao1920 = 144,   // sub-assessment 1920
};

// The formula rows of configuration prConfiguracao (with their quadro's BDCODTIPO) whose quadro has
// type prCodTipo and which are active and valid in prReferencia (YYYYMM; 0: any), in the order of
// evaluation (BDNUMCAMPOICMSSPED).
std::string SQLFormulasICMSSPEDPorTipo(int prConfiguracao, int prCodTipo, int prReferencia);

class TOKA_BASE_TCONFICMSSPED : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONFICMSSPED, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_NOMES(INTEGER, GetCODCONFICMSSPED, SetCODCONFICMSSPED, "BDCODCONFICMSSPED")
  KVT_COLUNA_NOMES(STRING, GetDESCICMSSPED, SetDESCICMSSPED, "BDDESCICMSSPED")
  KVT_COLUNA_NOMES(STRING, GetGERAE116, SetGERAE116, "BDGERAE116")
  KVT_COLUNA_NOMES(STRING, GetE316AUT, SetE316AUT, "BDGERARE316AUT")
  KVT_COLUNA_NOMES(INTEGER, GetCODREC, SetCODREC, "BDCODREC")
  KVT_COLUNA_NOMES(INTEGER, GetCLAVENC, SetCLAVENC, "BDCLASSEE116")
  KVT_COLUNA_NOMES(INTEGER, GetVCTOMES, SetVCTOMES, "BDVENCIMENTOE116")
  KVT_COLUNA_NOMES(INTEGER, GetDIAVENC, SetDIAVENC, "BDDIAVENCIMENTOE116")
  KVT_COLUNA_NOMES(STRING, GetANTECFERI, SetANTECFERI, "BDANTECIPARE116")
};

class TOKA_BASE_TCONFICMSSPEDMGR : public TOKA_BASE_TCONFICMSSPED {
  KVT_CLASS(TOKA_BASE_TCONFICMSSPEDMGR, TOKA_BASE_TCONFICMSSPED)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFICMSSPED)

  // "tbOKA_BASE_TCONFICMSSPED" on "dmYKCadastro" (prCad) or "dmYKConsulta", post mode 0.
  static TOKA_BASE_TCONFICMSSPEDMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // Every configuration with every header column and the descriptions of its E116 and E250 revenue
  // codes (BDDESCRECEITAE116, BDDESCRECEITAE250, from TCODREC), by configuration code.
  void getConsultaConfICMSSPED();
};

class TOKA_BASE_TCONFICMSSPEDFORM : public TCadConfiguracaoFormulaQuadroPadraodbmgr {
  KVT_CLASS(TOKA_BASE_TCONFICMSSPEDFORM, TCadConfiguracaoFormulaQuadroPadraodbmgr)

public:
  KVT_CONSTRUTOR_TABELA(TCadConfiguracaoFormulaQuadroPadraodbmgr)

  KVT_COLUNA_INTEGER(CODCONFICMSSPED)
  KVT_COLUNA_INTEGER(CODQICMSSPED)
  KVT_COLUNA_INTEGER(NUMCAMPOICMSSPED)
  KVT_COLUNA_INTEGER(NUMITEM)
  KVT_COLUNA_STRING(DESCFORMICMSSPED)
  KVT_COLUNA_STRING(FORMULAICMSSPED)
  KVT_COLUNA_STRING(CAMPOINATIVO)
  KVT_COLUNA_INTEGER(INIVALIDADE)
  KVT_COLUNA_INTEGER(FIMVALIDADE)
  KVT_COLUNA_INTEGER(CODITEMONLINE)
};

class TOKA_BASE_TCONFICMSSPEDFORMMGR : public TOKA_BASE_TCONFICMSSPEDFORM {
  KVT_CLASS(TOKA_BASE_TCONFICMSSPEDFORMMGR, TOKA_BASE_TCONFICMSSPEDFORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONFICMSSPEDFORM)

  // "tbOKA_BASE_TCONFICMSSPEDFORM" on "dmYKCadastro" (Cadastro) or "dmYKConsulta", post mode 0.
  static TOKA_BASE_TCONFICMSSPEDFORMMGR* CreateMGR(TComponent* prOwner, bool prCadastro);

  // The family's initialisation, with the tree screen "TfrConsultaTreeviewFormulaGias".
  bool Inicializa() override;
  // Consultation type "ICMSSPED".
  void GetTipoConsulta() override { SetTipoConsulta("ICMSSPED"); }
  // The base's data object, then a second formula manager (query data module, owned by prSelf) as
  // the manager that loads the tree.
  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prSelf) override;

  // The formula rows (configuration, quadro, field, item, description, formula, inactive flag,
  // validity, accounting link and its description bdDESCCODITEMONLINE) under a condition the program
  // built over the formula columns (each " BD" of it is read as a column of the formula table),
  // ordered by configuration.
  void getConsultaConfICMSSPEDForm(const TTextoSQL& prWhere = TTextoSQL());
};

}  // namespace escrita
