#pragma once
// The holders of the transport and communication documents of block D of the EFD Contribuições
// file, and the working record with which block D groups consecutive D200 lines.

#include <string>
#include <vector>

#include "export/efd_contribuicoes/uListaObjetos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

class TBlocoD_RegD010 : public TObject {
public:
  int CodEmp = -1;  // the establishment the database's lines name (-1: none)
  std::string CNPJ;
  std::vector<std::string> Linhas_D300;  // the D300 lines the database produced, in their order
  TListaObjetos Reg_D100;
  TListaObjetos Reg_D200;
  TListaObjetos Reg_D500;
  TListaObjetos Reg_D600;
  TListaObjetos Reg_D350;
};

class TBlocoD_RegD100 : public TObject {
public:
  int IND_OPER = 0;
  int IND_EMIT = 0;
  int COD_PART = 0;
  int COD_MOD = 0;
  std::string COD_MODSTR;
  int COD_SIT = 0;
  std::string SER;
  std::string SUB;
  std::string ESP;
  int NUM_DOC = 0;
  std::string CHV_CTE;
  TDateTime DT_DOC;
  TDateTime DT_A_P;
  int TP_CTe = 0;
  std::string CHV_CTE_REF;
  Currency VL_DOC;
  Currency VL_DESC;
  std::string IND_FRT;
  Currency VL_SERV;
  Currency VL_BC_ICMS;
  Currency VL_ICMS;
  Currency VL_NT;
  std::string COD_INF;
  std::string COD_CTA;
  TListaObjetos Reg_D101;
  TListaObjetos Reg_D105;
  TListaObjetos Reg_D111;
};

class TBlocoD_RegD101 : public TObject {
public:
  std::string IND_NAT_FRT;
  std::string NAT_BC_CRED;
  Currency ALIQ_PIS;
  std::string CST_PIS;
  Currency VL_ITEM;
  Currency VL_BC_PIS;
  Currency VL_PIS;
  std::string COD_CTA;
};

class TBlocoD_RegD105 : public TObject {
public:
  std::string IND_NAT_FRT;
  std::string NAT_BC_CRED;
  Currency ALIQ_COFINS;
  std::string CST_COFINS;
  Currency VL_ITEM;
  Currency VL_BC_COFINS;
  Currency VL_COFINS;
  std::string COD_CTA;
};

class TBlocoD_RegD111 : public TObject {
public:
  std::string STR_NumProc;
  std::string STR_OrdemProc;
};

class TBlocoD_RegD200 : public TObject {
public:
  int COD_MOD = 0;
  std::string COD_MODSTR;
  int COD_SIT = 0;
  std::string SER;
  std::string SUB;
  int NUM_DOC_INI = 0;
  int NUM_DOC_FIN = 0;
  int CFOP = 0;
  TDateTime DT_REF;
  Currency VL_DOC;
  Currency VL_DESC;
  std::string COD_CTA;
  TListaObjetos Reg_D201;
  TListaObjetos Reg_D205;
  TListaObjetos Reg_D209;
};

class TBlocoD_RegD201 : public TObject {
public:
  std::string CST_PIS;
  Currency ALIQ_PIS;
  Currency VL_ITEM;
  Currency VL_BC_PIS;
  Currency VL_PIS;
  std::string COD_CTA;
};

class TBlocoD_RegD205 : public TObject {
public:
  std::string CST_COFINS;
  Currency VL_ITEM;
  Currency ALIQ_COFINS;
  Currency VL_BC_COFINS;
  Currency VL_COFINS;
  std::string COD_CTA;
};

class TBlocoD_RegD209 : public TObject {
public:
  std::string STR_NumProc;
  std::string STR_OrdemProc;
};

class TBlocoD_RegD350 : public TObject {
public:
  std::string COD_MOD;
  int ECF_MOD = 0;
  std::string ECF_FAB;
  TDateTime DT_DOC;
  int CRO = 0;
  int CRZ = 0;
  int NUM_COO_FIN = 0;
  Currency GT_FIN;
  Currency VL_BRT;
  std::string CST_PIS;
  Currency VL_BC_PIS;
  Currency ALIQ_PIS;
  Currency QUANT_BC_PIS;
  Currency ALIQ_PIS_QUANT;
  Currency VL_PIS;
  std::string CST_COFINS;
  Currency VL_BC_COFINS;
  Currency ALIQ_COFINS;
  Currency QUANT_BC_COFINS;
  Currency ALIQ_COFINS_QUANT;
  Currency VL_COFINS;
  std::string COD_CTA;
  int CONTADOR = 0;
  bool PREENCHEU_VL_BRT = false;
  TListaObjetos REG_D359;
};

class TBlocoD_RegD359 : public TObject {
public:
  std::string STR_NumProc;
  std::string STR_OrdemProc;
};

class TBlocoD_RegD500 : public TObject {
public:
  int IND_OPER = 0;
  int IND_EMIT = 0;
  int COD_PART = 0;
  int COD_MOD = 0;
  std::string COD_MODSTR;
  int COD_SIT = 0;
  std::string SER;
  std::string SUB;
  std::string ESP;
  int NUM_DOC = 0;
  TDateTime DT_DOC;
  TDateTime DT_A_P;
  Currency VL_DOC;
  Currency VL_DESC;
  Currency VL_SERV;
  Currency VL_SERV_NT;
  Currency VL_TERC;
  Currency VL_DA;
  Currency VL_BC_ICMS;
  Currency VL_ICMS;
  std::string COD_INF;
  Currency VL_PIS;
  Currency VL_COFINS;
  std::string CHV_DOC_E;
  TListaObjetos Reg_D501;
  TListaObjetos Reg_D505;
  TListaObjetos Reg_D509;
};

class TBlocoD_RegD501 : public TObject {
public:
  std::string NAT_BC_CRED;
  std::string CST_PIS;
  Currency ALIQ_PIS;
  Currency VL_ITEM;
  Currency VL_BC_PIS;
  Currency VL_PIS;
  std::string COD_CTA;
};

class TBlocoD_RegD505 : public TObject {
public:
  std::string NAT_BC_CRED;
  std::string CST_COFINS;
  Currency VL_ITEM;
  Currency ALIQ_COFINS;
  Currency VL_BC_COFINS;
  Currency VL_COFINS;
  std::string COD_CTA;
};

class TBlocoD_RegD509 : public TObject {
public:
  std::string STR_NumProc;
  std::string STR_OrdemProc;
};

class TBlocoD_RegD600 : public TObject {
public:
  int COD_MOD = 0;
  std::string COD_MODSTR;
  std::string COD_MUN;
  std::string SER;
  std::string SUB;
  std::string ESP;
  std::string IND_REC;
  int QTD_CONS = 0;
  TDateTime DT_DOC_INI;
  TDateTime DT_DOC_FIN;
  Currency VL_DOC;
  Currency VL_DESC;
  Currency VL_SERV;
  Currency VL_SERV_NT;
  Currency VL_TERC;
  Currency VL_DA;
  Currency VL_BC_ICMS;
  Currency VL_ICMS;
  Currency VL_PIS;
  Currency VL_COFINS;
  int COD_CID = 0;
  TListaObjetos Reg_D601;
  TListaObjetos Reg_D605;
  TListaObjetos Reg_D609;
};

class TBlocoD_RegD601 : public TObject {
public:
  std::string COD_CLASS;
  Currency VL_ITEM;
  Currency VL_DESC;
  std::string CST_PIS;
  Currency VL_BC_PIS;
  Currency ALIQ_PIS;
  Currency VL_PIS;
  std::string COD_CTA;
};

class TBlocoD_RegD605 : public TObject {
public:
  std::string COD_CLASS;
  Currency VL_ITEM;
  Currency VL_DESC;
  std::string CST_COFINS;
  Currency VL_BC_COFINS;
  Currency ALIQ_COFINS;
  Currency VL_COFINS;
  std::string COD_CTA;
};

class TBlocoD_RegD609 : public TObject {
public:
  std::string STR_NumProc;
  std::string STR_OrdemProc;
};
// The PIS and COFINS data of an outgoing transport row, kept to compare consecutive rows when block
// D groups them into one D200. Inicializa gives values no real row has ("#" texts, -1 amounts and
// key), so the first row always differs from the one kept.
struct TD201D205 {
  std::string FCSTPISD200;
  Currency FVL_BC_PISD200, FVALORNOTA, FVLRCONTAB, FVLRPISD200;
  int FCHAVE = 0;
  Currency FALIQ_PISD200;
  std::string FCOD_CTAD201, FNATRECD200, FCSTCOFD200;
  Currency FVL_BC_COFD200, FVLRCOFINSD200, FALIQ_COFD200;
  std::string FCOD_CTAD205;

  void Inicializa() {
    FCSTPISD200 = FCOD_CTAD201 = FNATRECD200 = FCSTCOFD200 = FCOD_CTAD205 = "#";
    for (Currency* c : {&FVL_BC_PISD200, &FVALORNOTA, &FVLRCONTAB, &FVLRPISD200, &FALIQ_PISD200, &FVL_BC_COFD200,
                        &FVLRCOFINSD200, &FALIQ_COFD200})
      *c = Currency(-1);
    FCHAVE = -1;
  }
  bool operator==(const TD201D205&) const = default;
};

}  // namespace escrita::contribuicoes
