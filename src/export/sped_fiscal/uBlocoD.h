#pragma once
// TBlocoD: block D of the EFD ICMS/IPI file (services documents), with its lists by family: the
// main list, D350, D400 (the database's lines), D500, D600 and D700.

#include "export/sped_fiscal/uBlocoPadrao.h"
#include "platform/enlace/StringListWriter.h"

#include <string>

namespace escrita {

class TDAOFactory;

class TBlocoD : public TBlocoPadrao {
  KVT_CLASS(TBlocoD, TBlocoPadrao)

public:
  TBlocoD(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // The first call of the run remembers the aggregate and writes D001 (indicator 0 when
  // prNumReg > 0) as the block's first line; later calls do nothing.
  void GetREGD001(TDaoAgregadoSped* DaoAgSped, int prNumReg);
  // D990 into prStr with the main list's lines + 1.
  void GetREGD990(TStringListWriter& prStr);
  // The consolidated telecom exits in the D600 form (the aggregate's SetDaoD600(false) loaded): one
  // D600 per group with its D610 item lines and its D690 totals by CST, CFOP and rate; into the
  // D600 list.
  void GetREGD600(TDaoAgregadoSped* DaoAgSped);
  // The consolidated telecom exits in the D695 form (the aggregate's SetDaoD600(true) loaded): one
  // D695 per model and series, naming the master file of the Convênio 115/03 delivery of its month,
  // with its D696 analytic lines; into the D600 list.
  void GetREGD695(TDaoAgregadoSped* DaoAgSped);

  TStringListWriter& GetListaBlocoD() { return FListaBlocoD; }
  TStringListWriter& GetListaBlocoD350() { return FListaBlocoD350; }
  TStringListWriter& GetListaBlocoD400() { return FListaBlocoD400; }
  TStringListWriter& GetListaBlocoD500() { return FListaBlocoD500; }
  TStringListWriter& GetListaBlocoD600() { return FListaBlocoD600; }
  TStringListWriter& GetListaBLocoD700() { return FListaBLocoD700; }

private:
  // The master file of the current D695 group (model and series of prGrupo's row) and its hash:
  // empty, with a message, when the month's delivery has no file of that model and series.
  std::string getArquivoMestre(TDAOFactory& prGrupo, std::string& prHash);

  TStringListWriter FListaBlocoD;
  TStringListWriter FListaBlocoD350;
  TStringListWriter FListaBlocoD400;
  TStringListWriter FListaBlocoD500;
  TStringListWriter FListaBlocoD600;
  TStringListWriter FListaBLocoD700;
};

}  // namespace escrita
