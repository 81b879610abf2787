#pragma once
// The holders of the goods, consumer and utility documents of block C of the EFD Contribuições
// file: one object per register, with the lists of its child registers (keyed lists, which own
// their objects). The block C writer fills them while it reads the documents and prints them when
// the block is complete.

#include <memory>
#include <string>

#include "export/efd_contribuicoes/uListaObjetos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

// An establishment of block C: CodEmp -1 until the writer sets it.
class TBlocoC_RegC010 : public TObject {
public:
  int CodEmp = -1;
  std::string CNPJ;
  bool TemExternal = false;  // lines of the database procedure were merged
  TListaObjetos Reg_C100;
  TListaObjetos Reg_C380;
  TListaObjetos Reg_C395;
  TListaObjetos Reg_C400;
  TListaObjetos Reg_C500;
  TListaObjetos Reg_C600;
};

// A C175 total of a consumer note.
class TRegistroTipoC175 : public TObject {
public:
  std::string CFOP;
  Currency VL_OPR;
  Currency VL_DESC;
  std::string CST_PIS;
  Currency VL_BC_PIS;
  Currency ALIQ_PIS;
  Currency VL_PIS;
  std::string CST_COFINS;
  Currency VL_BC_COFINS;
  Currency ALIQ_COFINS;
  Currency VL_COFINS;
  std::string COD_CTA;
};

class TBlocoC_RegC100 : public TObject {
public:
  int IND_OPER = 0;
  int IND_EMIT = 0;
  std::string COD_PART;
  int COD_MOD = 0;
  std::string COD_MODSTR;
  int COD_SIT = 0;
  std::string SER;
  int NUM_DOC = 0;
  std::string CHV_NFE;
  TDateTime DT_DOC;
  TDateTime DT_E_S;
  Currency VL_DOC;
  int IND_PGTO = 0;
  Currency VL_DESC;
  Currency VL_ABAT_NT;
  Currency VL_MERC;
  std::string IND_FRT;
  Currency VL_FRT;
  Currency VL_SEG;
  Currency VL_OUT_DA;
  Currency VL_BC_ICMS;
  Currency VL_ICMS;
  Currency VL_BC_ICMS_ST;
  Currency VL_ICMS_ST;
  Currency VL_IPI;
  Currency VL_PIS;
  Currency VL_COFINS;
  Currency VL_PIS_ST;
  Currency VL_COFINS_ST;
  TListaObjetos Reg_C110;
  TListaObjetos Reg_C120;
  TListaObjetos Reg_C170;
  // The C175 totals (TRegistroTipoC175), made by the writer when the note has them.
  std::unique_ptr<TListaObjetos> FTotC175;
};

class TBlocoC_RegC110 : public TObject {
public:
  std::string COD_INF;
  std::string TXT_COMPL;
  TListaObjetos Reg_C111;
};

class TBlocoC_RegC111 : public TObject {
public:
  std::string NUM_PROC;
  int IND_PROC = 0;
};

class TBlocoC_RegC120 : public TObject {
public:
  int COD_DOC_IMP = 0;
  std::string NUM_DOC_IMP;
  Currency VL_PIS_IMP;
  Currency VL_COFINS_IMP;
  std::string NUM_ACDRAW;
};

class TBlocoC_RegC170 : public TObject {
public:
  int NUM_ITEM = 0;
  std::string COD_ITEM;
  std::string DESCR_COMPL;
  Currency QTD;
  std::string UNID;
  Currency VL_ITEM;
  Currency VL_DESC;
  std::string IND_MOV;
  std::string CST_ICMS;
  std::string CFOP;
  std::string COD_NAT;
  Currency VL_BC_ICMS;
  Currency ALIQ_ICMS;
  Currency VL_ICMS;
  Currency VL_BC_ICMS_ST;
  Currency ALIQ_ST;
  Currency VL_ICMS_ST;
  std::string CST_IPI;
  std::string COD_ENQ;
  Currency VL_BC_IPI;
  Currency ALIQ_IPI;
  Currency VL_IPI;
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
};

class TBlocoC_RegC380 : public TObject {
public:
  int COD_MOD = 0;
  std::string COD_MODSTR;
  TDateTime DT_DOC_INI;
  TDateTime DT_DOC_FIN;
  int NUM_DOC_INI = 0;
  int NUM_DOC_FIN = 0;
  Currency VL_DOC;
  Currency VL_DOC_CANC;
  TListaObjetos REG_C381;
  TListaObjetos REG_C385;
};

class TBlocoC_RegC381 : public TObject {
public:
  std::string CST_PIS;
  std::string COD_ITEM;
  Currency ALIQ_PIS;
  Currency VL_ITEM;
  Currency VL_BC_PIS;
  Currency QUANT_BC_PIS;
  Currency ALIQ_PIS_QUANT;
  Currency VL_PIS;
  std::string COD_CTA;
};

class TBlocoC_RegC385 : public TObject {
public:
  std::string CST_COFINS;
  std::string COD_ITEM;
  Currency ALIQ_COFINS;
  Currency VL_ITEM;
  Currency VL_BC_COFINS;
  Currency QUANT_BC_COFINS;
  Currency ALIQ_COFINS_QUANT;
  Currency VL_COFINS;
  std::string COD_CTA;
};

class TBlocoC_RegC395 : public TObject {
public:
  int COD_MOD = 0;
  std::string COD_MODSTR;
  int COD_PART = 0;
  std::string SER;
  std::string SUB_SER;
  int NUM_DOC = 0;
  TDateTime DT_DOC;
  double VL_DOC = 0;
  TListaObjetos REG_C396;
};

class TBlocoC_RegC396 : public TObject {
public:
  std::string COD_ITEM;
  Currency VL_ITEM;
  Currency VL_DESC;
  std::string NAT_BC_CRED;
  int CST_PIS = 0;
  Currency VL_BC_PIS;
  Currency ALIQ_PIS;
  Currency VL_PIS;
  int CST_COFINS = 0;
  Currency VL_BC_COFINS;
  Currency ALIQ_COFINS;
  Currency VL_COFINS;
  std::string COD_CTA;
};

class TBlocoC_RegC400 : public TObject {
public:
  int ECF_MOD = 0;
  std::string ECF_FAB;
  int ECF_CX = 0;
  TListaObjetos REG_C405;
  TListaObjetos REG_C489;
};

class TBlocoC_RegC405 : public TObject {
public:
  TDateTime DT_DOC;
  int CRO = 0;
  int CRZ = 0;
  int NUM_COO_FIN = 0;
  Currency GT_FIN;
  Currency VL_BRT;
  TListaObjetos REG_C481;
  TListaObjetos REG_C485;
};

// A C481 (PIS) or C485 (COFINS) line of a reading.
class TListaC481_C485 : public TObject {
public:
  std::string CST;
  std::string COD_ITEM;
  Currency VL_ITEM;
  Currency VL_BC;
  Currency ALIQ;
  Currency QUANT_BC;
  Currency ALIQ_QUANT;
  Currency VL;
  std::string COD_CTA;
};

class TBlocoC_RegC489 : public TObject {
public:
  std::string STR_NumProc;
  std::string STR_OrdemProc;
};

// A utility document taken (C500) or provided (C600).
class TListaC500_C600 : public TObject {
public:
  int COD_PART = 0;
  int COD_MOD = 0;
  std::string COD_MODSTR;
  std::string COD_MUN;
  int COD_SIT = 0;
  std::string SER;
  std::string SUB;
  std::string ESP;
  int NUM_DOC = 0;
  TDateTime DT_DOC;
  TDateTime DT_ENT;
  Currency VL_DOC;
  Currency VL_ICMS;
  std::string COD_INF;
  Currency VL_PIS;
  Currency VL_COFINS;
  int ANOEMISSAO = 0;
  std::string CHV_DOCe;
  int QTD_CONS = 0;
  int COD_CONS = 0;
  Currency VL_DESCONTO;
  Currency VL_FORN;
  Currency VL_SERV_NT;
  Currency VL_TERC;
  Currency VL_DA;
  Currency VL_BC_ICMS_ST;
  Currency VL_ICMS_ST;
  Currency VL_BC_ICMS;  // the ICMS base of a sale (C600)
  int COD_CID = 0;
  TListaObjetos Reg_C601;
  TListaObjetos Reg_C605;
  TListaObjetos Reg_C609;
  TListaObjetos Reg_C501;
  TListaObjetos Reg_C505;
  TListaObjetos Reg_C509;
};

class TBlocoC_RegC601_C501 : public TObject {
public:
  std::string CST_PIS;
  Currency VL_ITEM;
  Currency VL_BC_PIS;
  Currency ALIQ_PIS;
  Currency VL_PIS;
  std::string COD_CTA;
  std::string NAT_BC_CRED_PIS;
};

class TBlocoC_RegC605_C505 : public TObject {
public:
  std::string CST_COFINS;
  Currency VL_ITEM;
  Currency VL_BC_COFINS;
  Currency ALIQ_COFINS;
  Currency VL_COFINS;
  std::string COD_CTA;
  std::string NAT_BC_CRED_COF;
};

class TBlocoC_RegC609_C509 : public TObject {
public:
  std::string STR_NumProc;
  std::string STR_OrdemProc;
};
}  // namespace escrita::contribuicoes
