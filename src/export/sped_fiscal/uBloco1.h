#pragma once
// TBloco1: block 1 of the EFD ICMS/IPI file (other information): the registers the client builds,
// the database's 1900 family, and the opening 1001, the indicators of 1010 and the closing 1990.

#include "export/sped_fiscal/uBlocoPadrao.h"
#include "platform/enlace/StringListWriter.h"

#include <string>
#include <vector>

namespace escrita {

class TOKA_INT_TSPEDICMSMGR;

class TBloco1 : public TBlocoPadrao {
  KVT_CLASS(TBloco1, TBlocoPadrao)

public:
  TBloco1(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // Every register of the block except 1001, 1010, the 1900 family and 1990 (prConfSped positioned
  // on the company's parameters).
  void Registros(TDaoAgregadoSped* DaoAgSped, TOKA_INT_TSPEDICMSMGR* prConfSped);
  // Closes the block into its list: 1010 (from July 2012) first among the lines, then 1001, the
  // lines, the 1900 family and 1990. Called once, after the 1900 list was filled.
  void SetAberturaEncerramentoBloco1();

  // A finished line of the block (counted by its writer).
  void AddRegistro(const std::string& prLinha);
  // Marks register prReg as present for the indicators of 1010.
  void AddReg1010(const std::string& prReg);

  void GetREG1001(int prNumReg);
  void GetREG1010(TStrings& prBloco);
  void GetREG1990();
  void BeforeFecharBloco1();

  // Exports (1100), each followed by its exit documents (1105), each of those by the documents of
  // goods bought for export (1110).
  void GetREG1100();

  // Card totals by participant (1600, periods before 2022; 1601 from 202201) and the documents used
  // in the period (1700, each followed by its 1710 when the document is cancelled)
  // (uBloco1Cartoes.cpp).
  void GetREG1600();
  void GetREG1601();
  void GetREG1700();

  // Transferable credits (1200, each followed by its uses 1210), the ST reimbursement totals (1250) and
  // their motives (1255, only under a 1250), the values added by municipality (1400)
  // (uBloco1Cartoes.cpp).
  void GetREG1200();
  void GetREG1250();
  void GetREG1400();
  // The fuel movement: 1300 per product and day, each followed by its tanks (1310) and those by their
  // nozzles' sales (1320); the pumps with sales (1350), each followed by its seals (1360) and its
  // nozzles (1370) (uBloco1Combustivel.cpp).
  void GetREG1300();
  void GetREG1350();
  // The fiscal-incentive sub-assessments of the aggregate's SetDaoIncentFiscais: 1960, 1970 each with
  // its 1975 import rates, 1980 (uBloco1Cartoes.cpp).
  void GetRegIncentFiscais();

  TStringListWriter& GetListaBloco1() { return FListaBloco1; }
  TStringListWriter& GetListaBloco1900() { return FListaBloco1900; }

private:
  void GetREG1105(int prChave);
  void GetREG1110(int prChave, int prOrdem);
  // A finished line: counted and kept among the block's lines.
  void Escreve(const arquivo::TRegistro& prReg, const std::vector<arquivo::TValorCampo>& prValores);
  void Escreve(const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores);

  TStringListWriter FListaBloco1;
  TStringList FListaBloco1Interna;
  TStringListWriter FListaBloco1900;
  TStringList FRegistrosExportados;
};

}  // namespace escrita
