#pragma once
// TBlocoK: block K of the EFD ICMS/IPI file (production and stock control), from 2016 on: K001,
// K010 (from 202301), K100, K200 to K280 from the block K tables by the company's layout indicator,
// then the lines the database procedure wrote (K290 to K302), and K990.

#include <string>
#include <vector>

#include "export/sped_fiscal/uBlocoPadrao.h"
#include "platform/enlace/StringListWriter.h"

namespace escrita {

class TfrStatusProcesso;
class TEdit_Date_Padrao_KVT;
class TDAOFactory;

class TBlocoK : public TBlocoPadrao {
  KVT_CLASS(TBlocoK, TBlocoPadrao)

public:
  TBlocoK(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // The period-start control of the run (not owned).
  void SetRefIni(TEdit_Date_Padrao_KVT* prRefIni) { FRefIni = prRefIni; }
  // The layout indicator of the period: from 202301 the BDINDK010 of the company's latest export
  // parameters at or before the period (0 without any); before 202301 always 1 (complete).
  int GetIndicadorK010(int prCodEmp);
  int GetIndK010() const { return FIndK010; }
  // K001 with indicator 0 when prPossuiLan, else 1; remembers whether the block declared data.
  void SetK001(bool prPossuiLan);
  // The client's registers of the block, K001 first (unless already written).
  void SetRegistrosK(TDaoAgregadoSped* prDaoAgSped, TfrStatusProcesso* prStatusProgresso);
  // K990 at the end of the block's list with its lines, K990 included.
  void GetRegK990();

  bool GetTemRegistro() const { return FTemRegistro; }
  TStringListWriter& GetListaBlocoK() { return FListaBlocoK; }

private:
  void Escreve(const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores);
  void Escreve(const arquivo::TRegistro& prReg, const std::vector<arquivo::TValorCampo>& prValores);
  // Whether any data set holds a row of a register the indicator writes.
  bool TemLinhas() const;
  void GetRegK001();
  void GetRegK010();
  void GetRegK100();
  void GetRegK200();
  void GetRegK210();
  void GetRegK215();
  void GetRegK220();
  void GetRegK230_K250(TfrStatusProcesso* prStatus);
  void GetRegK260();
  void GetRegK265();
  void GetRegK270();
  void GetRegK275();
  void GetRegK280();
  // The item of a row: its export code when not empty, else the product number; first 60 characters.
  std::string Item(TDAOFactory& prDao, const char* prSaida, const char* prProduto);
  void RegistraProduto(TDAOFactory& prDao, const char* prProduto, const char* prSaida);

  bool FTemRegistro = false;
  int FIndK010 = 1;
  int FRefExp = 0;
  TEdit_Date_Padrao_KVT* FRefIni = nullptr;  // handed
  TStringListWriter FListaBlocoK;
};

}  // namespace escrita
