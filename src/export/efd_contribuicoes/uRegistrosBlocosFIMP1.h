#pragma once
// The holders of the registers of blocks F, I, M, P and 1 of the EFD Contribuições file: one
// object per register, with the lists of its child registers (keyed lists, which own their
// objects). Each writer fills its holders while the company's data is read and prints them when
// its block is complete.

#include <string>

#include "export/efd_contribuicoes/uListaObjetos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

// Which contribution a 1100/1500 or 1300/1700 holder belongs to.
enum TTipoReg : int { trPIS, trCofins };

// An establishment of block F.
class TBlocoF_RegF010 : public TObject {
public:
  std::string CNPJ;
  TListaObjetos Reg_F100;
  TListaObjetos Reg_F120;
  TListaObjetos Reg_F130;
  TListaObjetos Reg_F150;
  TListaObjetos Reg_F200;
  TListaObjetos Reg_F500;
  TListaObjetos Reg_F525;
  TListaObjetos Reg_F550;
  TListaObjetos Reg_F600;
  TListaObjetos Reg_F700;
};

class TBlocoF_RegF100 : public TObject {
public:
  int IND_OPER = 0;
  int COD_PART = 0;
  std::string COD_ITEM;
  TDateTime DT_OPER;
  Currency VL_OPER;
  std::string CST_PIS;
  Currency VL_BC_PIS;
  Currency ALIQ_PIS;
  Currency VL_PIS;
  std::string CST_COFINS;
  Currency VL_BC_COFINS;
  Currency ALIQ_COFINS;
  Currency VL_COFINS;
  std::string NAT_BC_CRED;
  std::string IND_ORIG_CRED;
  std::string COD_CTA;
  std::string COD_CCUS;
  std::string DESC_DOC_OPER;
  std::string CGCPPART;
  TListaObjetos Reg_F111;
};

class TBlocoF_RegF111 : public TObject {
public:
  std::string NUM_PROC;
  int IND_PROC = 0;
};

class TBlocoF_RegF120 : public TObject {
public:
  std::string NAT_BC_CRED;
  std::string IDENT_BEM_IMOB;
  std::string IND_ORIG_CRED;
  std::string IND_UTIL_BEM_IMOB;
  Currency VL_OPER_DEP;
  Currency PARC_OPER_NAO_BC_CRED;
  std::string CST_PIS;
  Currency VL_BC_PIS;
  Currency ALIQ_PIS;
  Currency VL_PIS;
  std::string CST_COFINS;
  Currency VL_BC_COFINS;
  Currency ALIQ_COFINS;
  Currency VL_COFINS;
  std::string COD_CTA;
  int COD_CCUS = 0;
  std::string DESC_BEM_IMOB;
  std::string COD_CTA_REF;
};

class TBlocoF_RegF130 : public TObject {
public:
  std::string NAT_BC_CRED;
  std::string IDENT_BEM_IMOB;
  std::string IND_ORIG_CRED;
  std::string IND_UTIL_BEM_IMOB;
  std::string MES_OPER_AQUIS;
  Currency VL_OPER_AQUIS;
  Currency PARC_OPER_NAO_BC_CRED;
  Currency VL_BC_CRED;
  std::string IND_NR_PARC;
  std::string CST_PIS;
  Currency VL_BC_PIS;
  Currency ALIQ_PIS;
  Currency VL_PIS;
  std::string CST_COFINS;
  Currency VL_BC_COFINS;
  Currency ALIQ_COFINS;
  Currency VL_COFINS;
  std::string COD_CTA;
  int COD_CCUS = 0;
  std::string DESC_BEM_IMOB;
  std::string COD_CTA_REF;
};

class TBlocoF_RegF150 : public TObject {
public:
  std::string NAT_BC_CRED;
  Currency VL_TOT_EST;
  Currency EST_IMP;
  Currency VL_BC_EST;
  Currency VL_BC_MEN_EST;
  int CST_PIS = 0;
  Currency ALIQ_PIS;
  Currency VL_CRED_PIS;
  int CST_COFINS = 0;
  Currency ALIQ_COFINS;
  Currency VL_CRED_COFINS;
  std::string DESC_EST;
  std::string COD_CTA;
  std::string COD_CTA_REF;
};

class TBlocoF_RegF200 : public TObject {
public:
  int CHAVE = 0;
  std::string IND_OPER;
  std::string UNID_IMOB;
  std::string IDENT_EMP;
  std::string DESC_UNID_IMOB;
  std::string NUM_CONT;
  std::string CPF_CNPJ_ADQU;
  TDateTime DT_OPER;
  Currency VL_TOT_VEND;
  Currency VL_REC_ACUM;
  Currency VL_TOT_REC;
  std::string CST_PIS;
  Currency VL_BC_PIS;
  Currency ALIQ_PIS;
  Currency VL_PIS;
  std::string CST_COFINS;
  Currency VL_BC_COFINS;
  Currency ALIQ_COFINS;
  Currency VL_COFINS;
  Currency PERC_REC_RECEB;
  int IND_NAT_EMP = 0;
  std::string INF_COMP;
  TListaObjetos Reg_F205;
  TListaObjetos Reg_F210;
  TListaObjetos Reg_F211;
};

class TBlocoF_RegF205 : public TObject {
public:
  Currency VL_CUS_INC_ACUM_ANT;
  Currency VL_CUS_INC_PER_ESC;
  Currency VL_CUS_INC_ACUM;
  Currency VL_EXC_BC_CUS_INC_ACUM;
  Currency VL_BC_CUS_INC;
  std::string CST_PIS;
  Currency ALIQ_PIS;
  Currency VL_CRED_PIS_ACUM;
  Currency VL_CRED_PIS_DESC_ANT;
  Currency VL_CRED_PIS_DESC;
  Currency VL_CRED_PIS_DESC_FUT;
  std::string CST_COFINS;
  Currency ALIQ_COFINS;
  Currency VL_CRED_COFINS_ACUM;
  Currency VL_CRED_COFINS_DESC_ANT;
  Currency VL_CRED_COFINS_DESC;
  Currency VL_CRED_COFINS_DESC_FUT;
};

class TBlocoF_RegF210 : public TObject {
public:
  Currency VL_CUS_ORC;
  Currency VL_EXC;
  Currency VL_CUS_ORC_AJU;
  Currency VL_BC_CRED;
  std::string CST_PIS;
  Currency ALIQ_PIS;
  Currency VL_CRED_PIS_UTIL;
  std::string CST_COFINS;
  Currency ALIQ_COFINS;
  Currency VL_CRED_COFINS_UTIL;
};

class TBlocoF_RegF211 : public TObject {
public:
  std::string NUM_PROC;
  std::string IND_PROC;
};

class TBlocoF_RegF500 : public TObject {
public:
  Currency VL_REC_CAIXA;
  std::string CST_PIS;
  Currency VL_DESC_PIS;
  Currency VL_BC_PIS;
  Currency ALIQ_PIS;
  Currency VL_PIS;
  std::string CST_COFINS;
  Currency VL_DESC_COFINS;
  Currency VL_BC_COFINS;
  Currency ALIQ_COFINS;
  Currency VL_COFINS;
  int COD_MOD = 0;
  int CFOP = 0;
  std::string COD_CTA;
  std::string INFO_COMPL;
};

class TBlocoF_RegF525 : public TObject {
public:
  Currency VL_REC;
  std::string IND_REC;
  std::string CNPJ_CPF;
  std::string NUM_DOC;
  std::string COD_ITEM;
  Currency VL_REC_DET;
  std::string CST_PIS;
  std::string CST_COFINS;
  std::string INFO_COMPL;
  std::string COD_CTA;
};

class TBlocoF_RegF550 : public TObject {
public:
  Currency VL_REC_COMP;
  std::string CST_PIS;
  Currency VL_DESC_PIS;
  Currency VL_BC_PIS;
  Currency ALIQ_PIS;
  Currency VL_PIS;
  std::string CST_COFINS;
  Currency VL_DESC_COFINS;
  Currency VL_BC_COFINS;
  Currency ALIQ_COFINS;
  Currency VL_COFINS;
  int COD_MOD = 0;
  int CFOP = 0;
  std::string COD_CTA;
  std::string INFO_COMPL;
  Currency VL_ICMS;
};

class TBlocoF_RegF600 : public TObject {
public:
  std::string IND_NAT_RET;
  TDateTime DT_RET;
  Currency VL_BC_RET;
  Currency VL_RET;
  std::string COD_REC;
  int IND_NAT_REC = 0;
  std::string CNPJ;
  Currency VL_RET_PIS;
  Currency VL_RET_COFINS;
  int IND_DEC = 0;
};

class TBlocoF_RegF700 : public TObject {
public:
  std::string IND_ORI_DED;
  int IND_NAT_DED = 0;
  Currency VL_DED_PIS;
  Currency VL_DED_COFINS;
  Currency VL_BC_OPER;
  std::string CNPJ;
  std::string INF_COMP;
};

// An establishment of block I.
class TBlocoI_RegF010 : public TObject {
public:
  std::string CNPJ;
  TListaObjetos Reg_I100;
  TListaObjetos Reg_I199;
  TListaObjetos Reg_I200;
  TListaObjetos Reg_I299;
  TListaObjetos Reg_I300;
  TListaObjetos Reg_I399;
};

// A debit of M200 settled by a revenue code.
class TBlocoM_RegM205 : public TObject {
public:
  void SetNUM_CAMPO(const std::string& v) { NUM_CAMPO = v; }
  void SetVL_DEBITO(Currency v) { VL_DEBITO = v; }
  void SetCOD_REC(const std::string& v) { COD_REC = v; }
  std::string NUM_CAMPO;
  Currency VL_DEBITO;
  std::string COD_REC;
};

// A debit of M600 settled by a revenue code.
class TBlocoM_RegM605 : public TObject {
public:
  void SetNUM_CAMPO(const std::string& v) { NUM_CAMPO = v; }
  void SetVL_DEBITO(Currency v) { VL_DEBITO = v; }
  void SetCOD_REC(const std::string& v) { COD_REC = v; }
  std::string NUM_CAMPO;
  Currency VL_DEBITO;
  std::string COD_REC;
};

class TBlocoM_RegM400 : public TObject {
public:
  std::string CST_PIS;
  Currency VL_TOT_REC;
  std::string COD_CTA;
  std::string DESC_COMPL;
  TListaObjetos REG_M410;
};

class TBlocoM_RegM410 : public TObject {
public:
  std::string NAT_REC;
  Currency VL_REC;
  std::string COD_CTA;
  std::string DESC_COMPL;
};

class TBlocoM_RegM800 : public TObject {
public:
  std::string CST_COFINS;
  Currency VL_TOT_REC;
  std::string COD_CTA;
  std::string DESC_COMPL;
  TListaObjetos REG_M810;
};

class TBlocoM_RegM810 : public TObject {
public:
  std::string NAT_REC;
  Currency VL_REC;
  std::string COD_CTA;
  std::string DESC_COMPL;
};

class TBlocoP_RegP010 : public TObject {
public:
  std::string CNPJ;
  TListaObjetos Reg_P100;
};

class TBlocoP_RegP100 : public TObject {
public:
  TDateTime DT_INI;
  TDateTime DT_FIN;
  Currency VL_REC_TOT_EST;
  std::string COD_ATIV_ECON;
  Currency VL_REC_ATIV_ESTAB;
  Currency VL_EXC;
  Currency VL_BC_CONT;
  Currency ALIQ_CONT;
  Currency VL_CONT_APU;
  std::string COD_CTA;
  std::string INFO_COMPL;
};

class TBlocoP_RegP200 : public TObject {
public:
  int COD_EMP = 0;
  std::string PER_REF;
  Currency VL_TOT_CONT_APU;
  Currency VL_TOT_AJ_REDUC;
  Currency VL_TOT_AJ_ACRES;
  Currency VL_TOT_CONT_DEV;
  std::string COD_REC;
  TListaObjetos Reg_P210;
};

class TBlocoP_RegP210 : public TObject {
public:
  int IND_AJ = 0;
  Currency VL_AJ;
  std::string COD_AJ;
  std::string NUM_DOC;
  std::string DESCR_AJ;
  TDateTime DT_REF;
};

class TBloco1_Reg1010 : public TObject {
public:
  std::string NUM_PROC;
  std::string ID_SEC_JUD;
  std::string ID_VARA;
  std::string IND_NAT_ACAO;
  std::string DESC_DEC_JUD;
  TDateTime DT_SENT_JUD;
};

class TBloco1_Reg1020 : public TObject {
public:
  std::string NUM_PROC;
  std::string IND_NAT_ACAO;
  TDateTime DT_DEC_ADM;
};

class TBloco1_Reg1100_1500 : public TObject {
public:
  TTipoReg TipoReg = trPIS;
  std::string PER_APU_CRED;
  std::string ORIG_CRED;
  std::string CNPJ_SUC;
  int COD_CRED = 0;
  Currency VL_CRED_APU;
  Currency VL_CRED_EXT_APU;
  Currency VL_TOT_CRED_APU;
  Currency VL_CRED_DESC_PA_ANT;
  Currency VL_CRED_PER_PA_ANT;
  Currency VL_CRED_DCOMP_PA_ANT;
  Currency SD_CRED_DISP_EFD;
  Currency VL_CRED_DESC_EFD;
  Currency VL_CRED_PER_EFD;
  Currency VL_CRED_DCOMP_EFD;
  Currency VL_CRED_TRANS;
  Currency VL_CRED_OUT;
  Currency SLD_CRED_FIM;
};

class TBloco1_Reg1300_1700 : public TObject {
public:
  TTipoReg TipoReg = trPIS;
  int COD_EMP = 0;
  std::string CNPJ;
  std::string IND_NAT_RET;
  std::string PR_REC_RET;
  Currency VL_RET_APU;
  Currency VL_RET_DED;
  Currency VL_RET_PER;
  Currency VL_RET_DCOMP;
  Currency SLD_RET;
};

class TBloco1_Reg1800 : public TObject {
public:
  std::string INC_IMOB;
  Currency REC_RECEB_RET;
  Currency REC_FIN_RET;
  Currency BC_RET;
  Currency ALIQ_RET;
  Currency VL_REC_UNI;
  std::string DT_REC_UNI;
  int COD_REC = 0;
  int CHAVETOT = 0;
};

class TBloco1_Reg1809 : public TObject {
public:
  std::string NUM_PROC;
  std::string IND_PROC;
  int CHAVETOT = 0;
};

class TBloco1_Reg1900 : public TObject {
public:
  std::string CNPJ;
  int COD_MOD = 0;
  std::string SER;
  std::string SUB_SER;
  int COD_SIT = 0;
  Currency VL_TOT_REC;
  Currency QUANT_DOC;
  std::string CST_PIS;
  std::string CST_COFINS;
  int CFOP = 0;
  std::string INF_COMPL;
  std::string COD_CTA;
};
}  // namespace escrita::contribuicoes
