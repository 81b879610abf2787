#pragma once
// TOKA_EMP_TMOVSAIEXP: the export data kept with an outgoing note (OKA_EMP_TMOVSAIEXP): the export
// declaration, registration and bill of lading with their dates, the country of destination, the
// kind of transport document, the export date and the relationship of its register 86 lines.

#include <string>

#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TOKA_EMP_TMOVSAIEXP : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIEXP, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)

  // Each setter keeps the value in its field and writes it into the column of the current row;
  // each getter reads the column of the current row, keeps it in its field and answers it.
  void SetCODEMP(int prValor);
  void SetCHAVE(int prValor);
  void SetORDEM(int prValor);
  void SetCODPAIS(int prValor);
  void SetCODTER(int prValor);
  void SetORDEMDOCCARGA(int prValor);
  void SetRELACIONAMENTO(int prValor);
  void SetNUMDECLARACAO(const std::string& prValor);
  void SetNUMREGISTRO(const std::string& prValor);
  void SetNUMCONHECIMENTO(const std::string& prValor);
  void SetAVERBACAO(const std::string& prValor);
  void SetDATADECLARACAO(TDateTime prValor);
  void SetDATAREGISTRO(TDateTime prValor);
  void SetDATACONHECIMENTO(TDateTime prValor);
  void SetDATAEXP(TDateTime prValor);

  int GetCODEMP();
  int GetCHAVE();
  int GetORDEM();
  int GetCODPAIS();
  int GetCODTER();
  int GetORDEMDOCCARGA();
  int GetRELACIONAMENTO();
  std::string GetNUMDECLARACAO();
  std::string GetNUMREGISTRO();
  std::string GetNUMCONHECIMENTO();
  std::string GetAVERBACAO();
  TDateTime GetDATADECLARACAO();
  TDateTime GetDATAREGISTRO();
  TDateTime GetDATACONHECIMENTO();
  TDateTime GetDATAEXP();

  // The base's (no company or key edit, no parent entry), the fields emptied; true.
  bool Inicializa() override;

private:
  int FCODEMP = 0;
  int FCHAVE = 0;
  int FORDEM = 0;
  int FCODPAIS = 0;
  int FCODTER = 0;
  int FORDEMDOCCARGA = 0;
  int FRELACIONAMENTO = 0;
  std::string FNUMDECLARACAO;
  std::string FNUMREGISTRO;
  std::string FNUMCONHECIMENTO;
  std::string FAVERBACAO;
  TDateTime FDATADECLARACAO;
  TDateTime FDATAREGISTRO;
  TDateTime FDATACONHECIMENTO;
  TDateTime FDATAEXP;
};

}  // namespace escrita
