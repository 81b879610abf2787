#pragma once
// The formula tables of state declarations with columns or operations of their own: the DIME
// formulas (OKA_ESTADOS_TCONFDIMEFORM) and the GIA-MG IX formulas (OKA_ESTADOS_TCONFGIAMGIX).

#include "assessment/config/uConfiguracaoQuadrosPadraoMGR.h"

namespace escrita {

class TOKA_ESTADOS_TCONFDIMEFORM : public TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR {
  KVT_CLASS(TOKA_ESTADOS_TCONFDIMEFORM, TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR)

  KVT_COLUNA_INTEGER(CODCONFDIMESC)
  KVT_COLUNA_INTEGER(CODQDIME)
  KVT_COLUNA_INTEGER(NUMCAMPODIME)
  KVT_COLUNA_STRING(DESCFORMDIME)
  KVT_COLUNA_STRING(FORMULADIME)
};

class TOKA_ESTADOS_TCONFDIMEFORMMGR : public TOKA_ESTADOS_TCONFDIMEFORM {
  KVT_CLASS(TOKA_ESTADOS_TCONFDIMEFORMMGR, TOKA_ESTADOS_TCONFDIMEFORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_ESTADOS_TCONFDIMEFORM)
  static TOKA_ESTADOS_TCONFDIMEFORMMGR* CreateMGR(TComponent* prOwner, bool prCad);

  // "SC".
  void SetUF() override;
  // A new query-mode DIME formula manager, owned by this one, as the tree's data source.
  TDAOFactory* GetDaoTreeviewConsulta(TComponent* prOwner) override;
  // Whether field prNumCampoDime is used in configuration prCodConfDimeSC (false without asking when
  // either is null); a used number is shown in an information naming the quadro that uses it.
  bool getExisteCampo(const Variant& prCodConfDimeSC, const Variant& prNumCampoDime);
};

class TOKA_ESTADOS_TCONFGIAMGIX : public TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR {
  KVT_CLASS(TOKA_ESTADOS_TCONFGIAMGIX, TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR)

  KVT_COLUNA_INTEGER(CODIMP)
};

class TOKA_ESTADOS_TCONFGIAMGIXMGR : public TOKA_ESTADOS_TCONFGIAMGIX {
  KVT_CLASS(TOKA_ESTADOS_TCONFGIAMGIXMGR, TOKA_ESTADOS_TCONFGIAMGIX)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_ESTADOS_TCONFGIAMGIX)
  static TOKA_ESTADOS_TCONFGIAMGIXMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // "MG".
  void SetUF() override;
  // Every row (of configuration prCodConf when above 0) with the tax description, by configuration.
  void GetConsultaConfGIAMGIX(int prCodConf = 0);
  void SetCodConfiguracao(int prValor) { FCodConfiguracao = prValor; }
  int GetCodConfiguracao() const { return FCodConfiguracao; }
  // Opens "TfrCadConfiguracaoGIAFormulasMGIX" with this manager.
  void Show(TComponent* prSender) override;

private:
  int FCodConfiguracao = 0;
};

}  // namespace escrita
