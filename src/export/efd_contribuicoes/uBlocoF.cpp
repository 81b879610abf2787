// The writer of block F of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoF.h"

#include "export/efd_contribuicoes/uBloco0.h"
#include "export/efd_contribuicoes/uBloco1.h"
#include "export/efd_contribuicoes/uBlocoM.h"
#include "export/efd_contribuicoes/uCamposLinha.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"
#include "export/efd_contribuicoes/uRegistrosEfdContribuicoes.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBlocoF_ {

using campos::Data;
using campos::Inteiro;
using campos::Pega;
using campos::Texto;
using campos::Valor;

std::string Int(int v) { return IntToStr(v); }
std::string Corta(const std::string& s, int n) { return Copy(s, 1, n); }
// The CST read as a number lies in 1 to 9 (revenue of register 0900).
bool CST0900(const std::string& prCST) {
  int w = 0;
  return TryStrToInt(Trim(prCST), w) && w >= 1 && w <= 9;
}
std::string Pad2(const std::string& s) { return s.empty() ? s : PadLeft(s, 2, '0'); }


}  // namespace uBlocoF_

TBlocoF::TBlocoF(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoMemory(AOwner, prDaoAgregado) {
  SetTipoRegistro("F");
  Cria();
}

TBlocoF::~TBlocoF() { DestroyCollection(); }

void TBlocoF::Cria() {
  FListaF010 = std::make_unique<TListaObjetos>();
  FDocumentosF525.clear();
  FTotaisF525.clear();
  FTotaisLidos = nullptr;
  FF111Lido = nullptr;
}

void TBlocoF::DestroyCollection() { FListaF010.reset(); }

TBlocoF_RegF010& TBlocoF::F010(const std::string& prCNPJ) {
  int i = FListaF010->IndexOf(prCNPJ);
  if (i < 0) {
    auto r = std::make_unique<TBlocoF_RegF010>();
    r->CNPJ = prCNPJ;
    FListaF010->AddObject(prCNPJ, std::move(r));
    i = FListaF010->IndexOf(prCNPJ);
  }
  return *FListaF010->Objeto<TBlocoF_RegF010>(i);
}

void TBlocoF::SetDadosF600(TDAOFactory& prDaoLanc) {
  namespace n = uBlocoF_;
  const int wRecPIS = n::Inteiro(prDaoLanc, "BDCODRECPIS");
  const int wRecCOF = n::Inteiro(prDaoLanc, "BDCODRECCOFINS");
  if (wRecPIS == 0 && wRecCOF == 0) return;
  const std::string wCNPJ = SoNumeros(n::Texto(prDaoLanc, "BDCGCTER"));
  if (wCNPJ.size() != 14) return;
  // The establishment of the withholding in block 0 (0140), as every F010 needs.
  if (auto* w0 = dynamic_cast<TBloco0*>(FBloco0)) w0->GetIndice0140(n::Inteiro(prDaoLanc, "BDCODEMP"));
  TBlocoF_RegF010& wEstab = F010(SoNumeros(n::Texto(prDaoLanc, "BDCNPJEMP")));
  const std::string wNatRet = n::Texto(prDaoLanc, "BDIND_NAT_RET");
  const TDateTime wData = n::Data(prDaoLanc, "BDDATAEMISSAO");
  // Who declares: the payer of a taken service or acquisition (1), the beneficiary (0).
  int wIndDec = -1;
  if (prDaoLanc.FindField("BDTIPLAN"))
    wIndDec = n::Inteiro(prDaoLanc, "BDTIPLAN") != 0 ? 1 : 0;
  else if (prDaoLanc.FindField("BDIND_OPER"))
    wIndDec = n::Inteiro(prDaoLanc, "BDIND_OPER") == 0 ? 1 : 0;
  const int wIncTrib = Parametro("BDINCTRIB");
  const int wIndNatRec = wIncTrib != 0 && wIncTrib != 2 ? 1 : 0;
  const Currency wBase = n::Valor(prDaoLanc, "BDVLRCONTAB");
  const Currency wPIS = n::Valor(prDaoLanc, "BDVLRPISRET");
  const Currency wCOF = n::Valor(prDaoLanc, "BDVLRCOFINSRET");
  auto* b1 = dynamic_cast<TBloco1*>(FBloco1);
  // Kind 0: PIS and COFINS under one code; 1: PIS; 2: COFINS.
  auto Alimenta = [&](int prTipo) {
    const int wCodRec = prTipo == 2 ? wRecCOF : wRecPIS;
    if (wCodRec <= 0) return;
    const std::string wChave = wNatRet + arquivo::Data(wData) + n::Int(wIndNatRec) + wCNPJ + n::Int(wIndDec) +
                               n::Int(wCodRec);
    bool wNovo = false;
    auto& r = n::Pega<TBlocoF_RegF600>(wEstab.Reg_F600, wChave, &wNovo);
    if (wNovo) r.COD_REC = n::Int(wCodRec);
    const Currency wRetPIS = prTipo != 2 ? wPIS : Currency();
    const Currency wRetCOF = prTipo != 1 ? wCOF : Currency();
    r.IND_NAT_RET = wNatRet;
    r.DT_RET = wData;
    r.VL_BC_RET += wBase;
    r.VL_RET += wRetPIS + wRetCOF;
    r.CNPJ = wCNPJ;
    r.VL_RET_PIS += wRetPIS;
    r.VL_RET_COFINS += wRetCOF;
    r.IND_NAT_REC = wIndNatRec;
    r.IND_DEC = wIndDec;
    if (b1 && wRetPIS > Currency()) b1->SetReg1300(prDaoLanc);
    if (b1 && wRetCOF > Currency()) b1->SetReg1700(prDaoLanc);
  };
  if (wRecPIS == wRecCOF) {
    Alimenta(0);
  } else {
    Alimenta(1);
    Alimenta(2);
  }
}

void TBlocoF::SetDadosF100(TDAOFactory& d) {
  namespace n = uBlocoF_;
  auto* w0 = dynamic_cast<TBloco0*>(FBloco0);
  const int wEmp = n::Inteiro(d, "BDCODEMP");
  if (w0) w0->GetIndice0140(wEmp);
  TBlocoF_RegF010& e = F010(SoNumeros(n::Texto(d, "BDCNPJEMP")));
  auto r = std::make_unique<TBlocoF_RegF100>();
  r->IND_OPER = n::Inteiro(d, "BDIND_OPER");
  r->COD_PART = n::Inteiro(d, "BDCODTER");
  r->COD_ITEM = GetCodProdSaida(d);
  r->DT_OPER = n::Data(d, "BDDATAEMISSAO");
  r->VL_OPER = n::Valor(d, "BDVLRCONTAB");
  r->CST_PIS = n::Texto(d, "BDCSTPIS");
  r->VL_BC_PIS = n::Valor(d, "BDVL_BC_PIS");
  r->ALIQ_PIS = n::Valor(d, "BDALIQ_PIS");
  r->VL_PIS = n::Valor(d, "BDVLR_PIS");
  r->CST_COFINS = n::Texto(d, "BDCSTCOF");
  r->VL_BC_COFINS = n::Valor(d, "BDVL_BC_COFINS");
  r->ALIQ_COFINS = n::Valor(d, "BDALIQ_COFINS");
  r->VL_COFINS = n::Valor(d, "BDVLR_COFINS");
  // A document whose value columns came empty is written with the value of its base and rate, the
  // layout's rule (VL_PIS = VL_BC_PIS x ALIQ_PIS / 100) and the one the assessment takes into block M.
  if (r->VL_PIS.IsZero()) r->VL_PIS = TNumeric_KVT::GetArredondaPercentual(r->VL_BC_PIS, r->ALIQ_PIS, 2);
  if (r->VL_COFINS.IsZero())
    r->VL_COFINS = TNumeric_KVT::GetArredondaPercentual(r->VL_BC_COFINS, r->ALIQ_COFINS, 2);
  r->NAT_BC_CRED = n::Texto(d, "BDNAT_BC_CRED");
  r->IND_ORIG_CRED = n::Texto(d, "BDIND_ORIG_CRED");
  r->DESC_DOC_OPER = n::Texto(d, "BDDESC_DOC_OPER");
  r->CGCPPART = SoNumeros(n::Texto(d, "BDCGCTER"));
  const bool wReceita = r->IND_OPER == 1 || r->IND_OPER == 2;
  if (!(FDaoAgregado && FDaoAgregado->FInstFinanceira) && FDaoAgregado) {
    TCOD_CTA* c = wReceita ? fGuardaCODCTA(n::Texto(d, "BDCREDITO"), n::Texto(d, "BDANOCREDITO"),
                                           n::Texto(d, "BDCODPLAPADRAO"), n::Texto(d, "BDCREDITOREF"),
                                           n::Texto(d, "BDCREDITOPLAPADRAOREF"), n::Texto(d, "BDCTALON_CRED"),
                                           "F100 de receita", n::Texto(d, "BDCHAVE"), n::Texto(d, "BDCODCTA"))
                           : fGuardaCODCTA(n::Texto(d, "BDDEBITO"), n::Texto(d, "BDANODEBITO"),
                                           n::Texto(d, "BDCODPLAPADRAO"), n::Texto(d, "BDDEBITOREF"),
                                           n::Texto(d, "BDDEBITOPLAPADRAOREF"), n::Texto(d, "BDCTALON_DEB"),
                                           "F100 de aquisição", n::Texto(d, "BDCHAVE"), n::Texto(d, "BDCODCTA"));
    if (c) r->COD_CTA = c->CTALON;
  }
  if (w0) {
    if (r->COD_PART > 0 && FDaoAgregado)
      w0->SetSearchParticipante(wEmp, d, FDaoAgregado->GetCidadeIBGE(n::Inteiro(d, "BDCODCID"), false));
    if (!r->COD_ITEM.empty())
      w0->SetSearchProduto(wEmp, n::Inteiro(d, "BDCODPROD"), n::Texto(d, "BDCODSAIDA"), n::Texto(d, "BDAPEUNIMED"),
                           n::Texto(d, "BDDESCUNIMED"));
  }
  if (wReceita)
    if (auto* m = dynamic_cast<TBlocoM*>(FBlocoM)) {
      m->SetDadosM400(r->CST_PIS, n::Texto(d, "BDNATREC"), r->ALIQ_PIS, r->VL_OPER);
      m->SetDadosM800(r->CST_COFINS, n::Texto(d, "BDNATREC"), r->ALIQ_COFINS, r->VL_OPER);
    }
  // Its processes: the F111 rows of the same company and key (both datasets by company and key).
  if (TDAOFactory* p = FDaoAgregado ? FDaoAgregado->FDaoLanF111 : nullptr) {
    if (FF111Lido != p) {
      p->First();
      FF111Lido = p;
    }
    const int wChave = n::Inteiro(d, "BDCHAVE");
    auto Antes = [&]() {
      const int e2 = n::Inteiro(*p, "BDCODEMP"), k2 = n::Inteiro(*p, "BDCHAVE");
      return e2 < wEmp || (e2 == wEmp && k2 < wChave);
    };
    while (!p->Eof() && Antes()) p->Next();
    while (!p->Eof() && n::Inteiro(*p, "BDCODEMP") == wEmp && n::Inteiro(*p, "BDCHAVE") == wChave) {
      auto f = std::make_unique<TBlocoF_RegF111>();
      f->NUM_PROC = n::Texto(*p, "BDNUMPROC");
      const int wInd = n::Inteiro(*p, "BDINDPROC");
      f->IND_PROC = wInd == 0 ? 1 : wInd == 1 ? 3 : wInd == 2 ? 9 : 0;
      r->Reg_F111.AddObject(n::Int(r->Reg_F111.Count() + 1), std::move(f));
      p->Next();
    }
  }
  e.Reg_F100.AddObject(n::Int(e.Reg_F100.Count() + 1), std::move(r));
}

void TBlocoF::SetDadosF200(TDAOFactory& d, const std::string& prChave, TDAOFactory* prCustos,
                           TDAOFactory* prOrcados) {
  namespace n = uBlocoF_;
  TBlocoF_RegF010& e = F010(SoNumeros(n::Texto(d, "BDCNPJEMP")));
  const std::string wEmp = n::Texto(d, "BDCODEMP"), wChave = n::Texto(d, "BDCHAVE");
  const std::string wChaveTexto = wEmp + "|" + wChave;
  auto& r = n::Pega<TBlocoF_RegF200>(e.Reg_F200, wChaveTexto);
  // F211: the process reference of the row (a reference already there is rewritten).
  if (TField* f = d.FindField("BDORDEMPROCREF"); f && !f->AsVariant().IsNull()) {
    auto& p = n::Pega<TBlocoF_RegF211>(r.Reg_F211, wChave + "|" + n::Texto(d, "BDORDEMPROCREF"));
    p.NUM_PROC = n::Texto(d, "BDNUMPROC");
    p.IND_PROC = n::Texto(d, "BDINDORIG");
  }
  if (wChaveTexto == prChave) return;
  if (auto* w0 = dynamic_cast<TBloco0*>(FBloco0)) w0->GetIndice0140(n::Inteiro(d, "BDCODEMP"));
  r.CHAVE = n::Inteiro(d, "BDCHAVE");
  r.IND_OPER = n::Texto(d, "BDTIPOOPEREXP");
  r.UNID_IMOB = n::Texto(d, "BDTIPOEMPREENDEXP");
  r.IDENT_EMP = n::Texto(d, "BDNOMEEMPRE");
  r.DESC_UNID_IMOB = n::Texto(d, "BDDESCRICAO");
  r.NUM_CONT = n::Texto(d, "BDNRCONTRATO");
  r.CPF_CNPJ_ADQU = SoNumeros(n::Texto(d, "BDCGCTER"));
  r.DT_OPER = n::Data(d, "BDDATACONTRATO");
  r.VL_TOT_VEND = n::Valor(d, "BDVLRATUALUNIDADE");
  r.VL_REC_ACUM = n::Valor(d, "BDVL_REC_ACUM");
  r.VL_TOT_REC = n::Valor(d, "BDVLRTOTRECPAR");
  r.CST_PIS = n::Texto(d, "BDCSTPIS");
  r.VL_BC_PIS = n::Valor(d, "BDBASEPIS");
  r.ALIQ_PIS = n::Valor(d, "BDALIQPIS");
  r.VL_PIS = n::Valor(d, "BDVLRPIS");
  r.CST_COFINS = n::Texto(d, "BDCSTCOF");
  r.VL_BC_COFINS = n::Valor(d, "BDBASECOFINS");
  r.ALIQ_COFINS = n::Valor(d, "BDALIQCOFINS");
  r.VL_COFINS = n::Valor(d, "BDVLRCOFINS");
  r.PERC_REC_RECEB = n::Valor(d, "BDPERC_REC_RECEB");
  r.IND_NAT_EMP = n::Inteiro(d, "BDCODNATEMPREXP");
  r.INF_COMP = n::Texto(d, "BDINFCOMPLEMENTAR");
  // The costs of this company's operation: a key alone is shared by the companies of the file.
  auto DaOperacao = [&](TDAOFactory& c) {
    return n::Texto(c, "BDCHAVE") == wChave && (!c.FindField("BDCODEMP") || n::Texto(c, "BDCODEMP") == wEmp);
  };
  if (prCustos && r.Reg_F205.Count() == 0)
    for (prCustos->First(); !prCustos->Eof(); prCustos->Next()) {
      if (!DaOperacao(*prCustos)) continue;
      auto c = std::make_unique<TBlocoF_RegF205>();
      TDAOFactory& x = *prCustos;
      c->VL_CUS_INC_ACUM_ANT = n::Valor(x, "BDVL_CUS_INC_ACUM_ANT");
      c->VL_CUS_INC_PER_ESC = n::Valor(x, "BDVL_CUS_INC_PER_ESC");
      c->VL_CUS_INC_ACUM = n::Valor(x, "BDVL_CUS_INC_ACUM");
      c->VL_EXC_BC_CUS_INC_ACUM = n::Valor(x, "BDVL_EXC_BC_CUS_INC_ACUM");
      c->VL_BC_CUS_INC = n::Valor(x, "BDVL_BC_CUS_INC");
      c->CST_PIS = n::Texto(x, "BDCST_PIS");
      c->ALIQ_PIS = n::Valor(x, "BDALIQ_PIS");
      c->VL_CRED_PIS_ACUM = n::Valor(x, "BDVL_CRED_PIS_ACUM");
      c->VL_CRED_PIS_DESC_ANT = n::Valor(x, "BDVL_CRED_PIS_DESC_ANT");
      c->VL_CRED_PIS_DESC = n::Valor(x, "BDVL_CRED_PIS_DESC");
      c->VL_CRED_PIS_DESC_FUT = n::Valor(x, "BDVL_CRED_PIS_DESC_FUT");
      c->CST_COFINS = n::Texto(x, "BDCST_COFINS");
      c->ALIQ_COFINS = n::Valor(x, "BDALIQ_COFINS");
      c->VL_CRED_COFINS_ACUM = n::Valor(x, "BDVL_CRED_COFINS_ACUM");
      c->VL_CRED_COFINS_DESC_ANT = n::Valor(x, "BDVL_CRED_COFINS_DESC_ANT");
      c->VL_CRED_COFINS_DESC = n::Valor(x, "BDVL_CRED_COFINS_DESC");
      c->VL_CRED_COFINS_DESC_FUT = n::Valor(x, "BDVL_CRED_COFINS_DESC_FUT");
      r.Reg_F205.AddObject(wChave + "|" + n::Int(r.Reg_F205.Count() + 1), std::move(c));
    }
  if (prOrcados && r.Reg_F210.Count() == 0)
    for (prOrcados->First(); !prOrcados->Eof(); prOrcados->Next()) {
      if (!DaOperacao(*prOrcados)) continue;
      auto c = std::make_unique<TBlocoF_RegF210>();
      TDAOFactory& x = *prOrcados;
      c->VL_CUS_ORC = n::Valor(x, "BDVLRCUSTO");
      c->VL_EXC = n::Valor(x, "BDVLREXCLUSAO");
      c->VL_CUS_ORC_AJU = n::Valor(x, "BDVL_CUS_ORC_AJU");
      c->VL_BC_CRED = n::Valor(x, "BDBASEPIS");
      c->CST_PIS = n::Texto(x, "BDCSTPIS");
      c->ALIQ_PIS = n::Valor(x, "BDALIQPIS");
      c->VL_CRED_PIS_UTIL = n::Valor(x, "BDVL_CRED_PIS_UTIL");
      c->CST_COFINS = n::Texto(x, "BDCSTCOF");
      c->ALIQ_COFINS = n::Valor(x, "BDALIQCOFINS");
      c->VL_CRED_COFINS_UTIL = n::Valor(x, "BDVL_CRED_COFINS_UTIL");
      r.Reg_F210.AddObject(wChave + "|" + n::Int(r.Reg_F210.Count() + 1), std::move(c));
    }
  if (n::Valor(d, "BDVLRATUALUNIDADE").IsZero())
    if (TInconsistencias_KVT* l = Inconsistencias())
      l->Add_Informativo("Empresa: " + wEmp + " Operação Imobiliária chave: " + wChave +
                             ". Valor total da unidade imobiliária vendida deve ser maior que zero",
                         "Registro F200 (Operações Imobiliárias)", true);
}

bool TBlocoF::ExclusaoICMS() const {
  auto* wDono = dynamic_cast<TDonoBlocos*>(Owner());
  return wDono && wDono->GetExclusaoICMS();
}

int TBlocoF::Parametro(const char* prColuna) const {
  if (!FDaoAgregado || !FDaoAgregado->FDAOIntEmp || FDaoAgregado->FDAOIntEmp->IsEmpty()) return 0;
  return uBlocoF_::Inteiro(*FDaoAgregado->FDAOIntEmp, prColuna);
}

bool TBlocoF::ParametroSim(const char* prColuna) const {
  if (!FDaoAgregado || !FDaoAgregado->FDAOIntEmp || FDaoAgregado->FDAOIntEmp->IsEmpty()) return false;
  TField* f = FDaoAgregado->FDAOIntEmp->FindField(prColuna);
  return f && !f->AsVariant().IsNull() && f->AsBoolean();
}

void TBlocoF::SetDadosF500(TDAOFactory& d) {
  namespace n = uBlocoF_;
  auto* w0 = dynamic_cast<TBloco0*>(FBloco0);
  const int wEmp = n::Inteiro(d, "BDCODEMP");
  if (w0) w0->GetIndice0140(wEmp);
  TBlocoF_RegF010& e = F010(SoNumeros(n::Texto(d, "BDCNPJEMP")));
  const std::string wCSTPIS = n::Texto(d, "BDCSTPIS"), wCSTCOF = n::Texto(d, "BDCSTCOF");
  const Currency wAliqPIS = n::Valor(d, "BDALIQPIS"), wAliqCOF = n::Valor(d, "BDALIQCOFINS");
  const int wNat = n::Inteiro(d, "BDCODNAT");
  const std::string wChave = wCSTPIS + wCSTCOF + n::Texto(d, "BDMODELO") + n::Corta(n::Texto(d, "BDCODNAT"), 4) +
                             arquivo::ValorCurto(wAliqPIS) + arquivo::ValorCurto(wAliqCOF);
  bool wNovo = false;
  auto& r = n::Pega<TBlocoF_RegF500>(e.Reg_F500, wChave, &wNovo);
  if (wNovo) {
    r.CST_PIS = wCSTPIS;
    r.CST_COFINS = wCSTCOF;
    r.COD_MOD = n::Inteiro(d, "BDMODELO");
    r.CFOP = wNat;
    r.ALIQ_PIS = wAliqPIS;
    r.ALIQ_COFINS = wAliqCOF;
  }
  const Currency wItem = n::Valor(d, "BDVLRITEM");
  r.VL_REC_CAIXA += wItem;
  if (ExclusaoICMS()) {
    r.VL_DESC_PIS += n::Valor(d, "BDVLRICMS");
    r.VL_DESC_COFINS += n::Valor(d, "BDVLRICMS");
  } else {
    r.VL_DESC_PIS = Currency();
    r.VL_DESC_COFINS = Currency();
  }
  r.VL_BC_PIS += n::Valor(d, "BDBCPIS");
  r.VL_PIS += n::Valor(d, "BDVLRPIS");
  r.VL_BC_COFINS += n::Valor(d, "BDBCCOFINS");
  r.VL_COFINS += n::Valor(d, "BDVLRCOFINS");
  if (w0) w0->SetSearchCFOP(wEmp, wNat);
  if (auto* m = dynamic_cast<TBlocoM*>(FBlocoM)) {
    m->SetDadosM400(wCSTPIS, n::Texto(d, "BDNATREC"), wAliqPIS, wItem);
    m->SetDadosM800(wCSTCOF, n::Texto(d, "BDNATREC"), wAliqCOF, wItem);
  }
}

void TBlocoF::SetDadosF525(TDAOFactory& d, TDAOFactory* prTotais) {
  namespace n = uBlocoF_;
  TBlocoF_RegF010& e = F010(SoNumeros(n::Texto(d, "BDCNPJEMP")));
  std::string wDoc = SoNumeros(n::Texto(d, "BDCGCTER"));
  // A document of one repeated digit (fourteen zeros) is no participant: the company's own CNPJ.
  if (wDoc.find_first_not_of(wDoc.empty() ? '0' : wDoc[0]) == std::string::npos)
    wDoc = SoNumeros(n::Texto(d, "BDCNPJEMP"));
  std::string wIndRec = "01", wInfo;
  if (wDoc.empty()) {
    wIndRec = "99";
    wInfo = n::Texto(d, "BDAPELIDOTER");
  }
  const std::string wCSTPIS = n::Texto(d, "BDCSTPIS"), wCSTCOF = n::Texto(d, "BDCSTCOF");
  const std::string wChave = wIndRec + wDoc + wCSTPIS + wCSTCOF + wInfo;
  bool wNovo = false;
  auto& r = n::Pega<TBlocoF_RegF525>(e.Reg_F525, wChave, &wNovo);
  if (wNovo) {
    r.IND_REC = wIndRec;
    r.CNPJ_CPF = wDoc;
    r.INFO_COMPL = wInfo;
    r.CST_PIS = wCSTPIS;
    r.CST_COFINS = wCSTCOF;
  }
  const Currency wItem = n::Valor(d, "BDVLRITEM");
  bool wSomou = false;
  if (ParametroSim("BDF525RECEITAF500") && prTotais) {
    if (FTotaisLidos != prTotais) {
      FTotaisF525.clear();
      for (prTotais->First(); !prTotais->Eof(); prTotais->Next())
        FTotaisF525[n::Texto(*prTotais, "BDCODEMP") + "|" + n::Texto(*prTotais, "BDCSTCOF") + "|" +
                    n::Texto(*prTotais, "BDCSTPIS") + "|" + n::Texto(*prTotais, "BDCODNAT") + "|" +
                    n::Texto(*prTotais, "BDNUMDOCINI")] += n::Valor(*prTotais, "BDVLRITEM");
      FTotaisLidos = prTotais;
    }
    const std::string wDocumento = n::Texto(d, "BDCODEMP") + "|" + wCSTCOF + "|" + wCSTPIS + "|" +
                                   n::Texto(d, "BDCODNAT") + "|" + n::Texto(d, "BDNUMDOCINI");
    auto it = FTotaisF525.find(wDocumento);
    if (it != FTotaisF525.end() && it->second > Currency()) {
      // Each document's total once in its record.
      if (FDocumentosF525.insert(e.CNPJ + "|" + wChave + "|" + wDocumento).second) r.VL_REC += it->second;
      wSomou = true;
    }
  }
  if (!wSomou) r.VL_REC += wItem;
  r.VL_REC_DET += wItem;
  if (auto* w0 = dynamic_cast<TBloco0*>(FBloco0)) w0->SetSearchCFOP(n::Inteiro(d, "BDCODEMP"), n::Inteiro(d, "BDCODNAT"));
}

void TBlocoF::SetDadosF550(TDAOFactory& d) {
  namespace n = uBlocoF_;
  const Currency cCem(100);
  const std::string wCSTPIS = n::Texto(d, "BDCSTPIS"), wCSTCOF = n::Texto(d, "BDCSTCOF");
  const Currency wAliqPIS = n::Valor(d, "BDALIQPIS"), wAliqCOF = n::Valor(d, "BDALIQCOFINS");
  if (FDaoAgregado && FDaoAgregado->GetExportaNFComVal(1)) {
    const std::string cSemValor = "|04|05|06|07|08|09|";
    if (wAliqPIS / cCem * n::Valor(d, "BDBCPIS") <= Currency() && cSemValor.find("|" + wCSTPIS + "|") != std::string::npos)
      return;
    if (wAliqCOF / cCem * n::Valor(d, "BDBCCOFINS") <= Currency() &&
        cSemValor.find("|" + wCSTCOF + "|") != std::string::npos)
      return;
  }
  auto* w0 = dynamic_cast<TBloco0*>(FBloco0);
  const int wEmp = n::Inteiro(d, "BDCODEMP");
  if (w0) w0->GetIndice0140(wEmp);
  TBlocoF_RegF010& e = F010(SoNumeros(n::Texto(d, "BDCNPJEMP")));
  const bool wTotCST = ParametroSim("BDF550TOTCST");
  // The account the row's revenue was posted to is part of the line's key: two accounts of one CST
  // and rate are two lines, each with its own value.
  std::string wConta;
  const std::string wCredito = n::Texto(d, "BDCREDITO");
  const std::string wTexto =
      campos::TextoContaReceita(FDaoAgregado ? FDaoAgregado->GetCodEmpSelecao() : 0, d, "F550");
  if (FDaoAgregado)
    if (TCOD_CTA* c = fGuardaCODCTA(wCredito, n::Texto(d, "BDANOCREDITO"), n::Texto(d, "BDCODPLAPADRAO"),
                                    n::Texto(d, "BDCREDITOREF"), n::Texto(d, "BDCREDITOPLAPADRAOREF"),
                                    n::Texto(d, "BDCTALON"), wTexto, "", n::Texto(d, "BDCODCTA")))
      wConta = c->CTALON;
  const std::string wChave = wCSTPIS + wCSTCOF + n::Texto(d, "BDMODELO") +
                             (wTotCST ? std::string() : n::Corta(n::Texto(d, "BDCODNAT"), 4)) + arquivo::ValorCurto(wAliqPIS) +
                             arquivo::ValorCurto(wAliqCOF) + '\x01' + wConta;  // a separator below any text: the old order holds
  auto& r = n::Pega<TBlocoF_RegF550>(e.Reg_F550, wChave);
  r.CST_PIS = wCSTPIS;
  if (ExclusaoICMS()) {
    r.VL_DESC_PIS += n::Valor(d, "BDVLRICMS") + n::Valor(d, "BDVLRDESC");
    r.VL_DESC_COFINS += n::Valor(d, "BDVLRICMS") + n::Valor(d, "BDVLRDESC");
    r.VL_ICMS += n::Valor(d, "BDVLRICMS");
  } else {
    r.VL_DESC_PIS += n::Valor(d, "BDVLRDESC");
    r.VL_DESC_COFINS += n::Valor(d, "BDVLRDESC");
  }
  r.CST_COFINS = wCSTCOF;
  r.COD_MOD = n::Inteiro(d, "BDMODELO");
  if (!wTotCST) r.CFOP = n::Inteiro(d, "BDCODNAT");
  r.COD_CTA = wConta;
  r.INFO_COMPL.clear();
  r.ALIQ_PIS = wAliqPIS;
  r.ALIQ_COFINS = wAliqCOF;
  const Currency wItem = n::Valor(d, "BDVLRITEM");
  r.VL_BC_PIS += n::Valor(d, "BDBCPIS");
  r.VL_PIS = r.ALIQ_PIS / cCem * r.VL_BC_PIS;
  r.VL_REC_COMP += wItem;
  r.VL_BC_COFINS += n::Valor(d, "BDBCCOFINS");
  r.VL_COFINS = r.ALIQ_COFINS / cCem * r.VL_BC_COFINS;
  if (w0 && !wTotCST) w0->SetSearchCFOP(wEmp, n::Inteiro(d, "BDCODNAT"));
  if (auto* m = dynamic_cast<TBlocoM*>(FBlocoM)) {
    m->SetDadosM400(wCSTPIS, n::Texto(d, "BDNATREC"), wAliqPIS, wItem);
    m->SetDadosM800(wCSTCOF, n::Texto(d, "BDNATREC"), wAliqCOF, wItem);
  }
}

void TBlocoF::SetDadosF120(TDAOFactory& d) {
  namespace n = uBlocoF_;
  if (FDaoAgregado && FDaoAgregado->FDAOEmpresa && !FDaoAgregado->FDAOEmpresa->IsEmpty() &&
      n::Inteiro(*FDaoAgregado->FDAOEmpresa, "BDFORMATRIBUTACAO") == 1)
    return;
  if (auto* w0 = dynamic_cast<TBloco0*>(FBloco0)) w0->GetIndice0140(n::Inteiro(d, "BDCODEMP"));
  const bool wTemCentro = !n::Texto(d, "COD_CCUS").empty();
  TCOD_CCUS* wCentro = wTemCentro ? fGuardaCODCCUS(d) : nullptr;
  TBlocoF_RegF010& e = F010(SoNumeros(n::Texto(d, "BDCNPJEMP")));
  auto r = std::make_unique<TBlocoF_RegF120>();
  r->NAT_BC_CRED = n::Texto(d, "NAT_BC_CRED");
  r->IDENT_BEM_IMOB = n::Texto(d, "IDENT_BEM_IMOB");
  r->IND_ORIG_CRED = n::Texto(d, "IND_ORIG_CRED");
  r->IND_UTIL_BEM_IMOB = n::Texto(d, "IND_UTIL_BEM_IMOB");
  r->VL_OPER_DEP = n::Valor(d, "VL_OPER_DEP");
  r->PARC_OPER_NAO_BC_CRED = n::Valor(d, "PARC_OPER_NAO_BC_CRED");
  const Currency wBase = r->VL_OPER_DEP - r->PARC_OPER_NAO_BC_CRED;
  r->CST_PIS = n::Texto(d, "CST_PIS");
  r->VL_BC_PIS = wBase;
  r->ALIQ_PIS = n::Valor(d, "ALIQ_PIS");
  r->VL_PIS = TNumeric_KVT::GetArredondaPercentual(wBase, r->ALIQ_PIS, 2);
  r->CST_COFINS = n::Texto(d, "CST_COFINS");
  r->VL_BC_COFINS = wBase;
  r->ALIQ_COFINS = n::Valor(d, "ALIQ_COFINS");
  r->VL_COFINS = TNumeric_KVT::GetArredondaPercentual(wBase, r->ALIQ_COFINS, 2);
  r->DESC_BEM_IMOB = n::Texto(d, "DESC_BEM_IMOB");
  if (!(FDaoAgregado && FDaoAgregado->FInstFinanceira))
    if (TCOD_CTA* c = fGuardaCODCTA(n::Texto(d, "COD_CTA"), n::Texto(d, "ANO"), n::Texto(d, "COD_PLAPADRAO"),
                                    n::Texto(d, "COD_CTA_REF"), n::Texto(d, "COD_PLAPADRAOREF"), n::Texto(d, "BDCTALON"),
                                    "F120", n::Texto(d, "BDCODBEM"), n::Texto(d, "COD_CTA"))) {
      r->COD_CTA = c->CTALON;
      r->COD_CTA_REF = c->COD_TPLAREF;
    }
  if (wTemCentro) r->COD_CCUS = wCentro ? wCentro->COD_CCUS : CodigoCentro(d);
  e.Reg_F120.AddObject(n::Int(e.Reg_F120.Count() + 1), std::move(r));
}

void TBlocoF::SetDadosF130(TDAOFactory& d) {
  namespace n = uBlocoF_;
  TField* f = d.FindField("COD_CCUS");
  if (!f || f->AsVariant().IsNull()) return;
  if (auto* w0 = dynamic_cast<TBloco0*>(FBloco0)) w0->GetIndice0140(n::Inteiro(d, "BDCODEMP"));
  TBlocoF_RegF010& e = F010(SoNumeros(n::Texto(d, "BDCNPJEMP")));
  TCOD_CCUS* wCentro = fGuardaCODCCUS(d);
  auto r = std::make_unique<TBlocoF_RegF130>();
  r->NAT_BC_CRED = n::Texto(d, "NAT_BC_CRED");
  r->IDENT_BEM_IMOB = n::Texto(d, "IDENT_BEM_IMOB");
  r->IND_ORIG_CRED = n::Texto(d, "IND_ORIG_CRED");
  r->IND_UTIL_BEM_IMOB = n::Texto(d, "IND_UTIL_BEM_IMOB");
  r->MES_OPER_AQUIS = n::Texto(d, "MES_OPER_AQUIS");
  r->VL_OPER_AQUIS = n::Valor(d, "VL_OPER_AQUIS");
  r->PARC_OPER_NAO_BC_CRED = n::Valor(d, "PARC_OPER_NAO_BC_CRED");
  r->VL_BC_CRED = n::Valor(d, "VL_BC_CRED");
  r->IND_NR_PARC = n::Texto(d, "IND_NR_PARC");
  r->CST_PIS = n::Pad2(n::Texto(d, "CST_PIS"));
  r->VL_BC_PIS = n::Valor(d, "VL_BC_PIS");
  r->ALIQ_PIS = n::Valor(d, "ALIQ_PIS");
  r->VL_PIS = n::Valor(d, "VL_PIS");
  r->CST_COFINS = n::Pad2(n::Texto(d, "CST_COFINS"));
  r->VL_BC_COFINS = n::Valor(d, "VL_BC_COFINS");
  r->ALIQ_COFINS = n::Valor(d, "ALIQ_COFINS");
  r->VL_COFINS = n::Valor(d, "VL_COFINS");
  r->DESC_BEM_IMOB = n::Texto(d, "DESC_BEM_IMOB");
  if (!(FDaoAgregado && FDaoAgregado->FInstFinanceira))
    if (TCOD_CTA* c = fGuardaCODCTA(n::Texto(d, "COD_CTA"), n::Texto(d, "ANO"), n::Texto(d, "COD_PLAPADRAO"),
                                    n::Texto(d, "COD_CTA_REF"), n::Texto(d, "COD_PLAPADRAOREF"), n::Texto(d, "BDCTALON"),
                                    "F130", n::Texto(d, "BDCODBEM"), n::Texto(d, "COD_CTA"))) {
      r->COD_CTA = c->CTALON;
      r->COD_CTA_REF = c->COD_TPLAREF;
    }
  r->COD_CCUS = wCentro ? wCentro->COD_CCUS : CodigoCentro(d);
  e.Reg_F130.AddObject(n::Int(e.Reg_F130.Count() + 1), std::move(r));
}

int TBlocoF::CodigoCentro(TDAOFactory& d) {
  const std::string w = uBlocoF_::Texto(d, "COD_CCUS");
  int c = 0;
  TryStrToInt(!w.empty() && w[0] == 'i' ? w.substr(1) : w, c);
  return c;
}

namespace uBlocoF_ {

// " where x.BDREFERENCIA between ... [and x.BDCODEMP in (...)]": the stored rows x of the period and
// companies.
void FiltroArmazenado(TTextoSQL& w, TDateTime prIni, TDateTime prFim, const std::vector<int>& prEmpresas) {
  w << " where x.BDREFERENCIA between " << DateToRef(prIni) << " and " << DateToRef(prFim);
  if (prEmpresas.empty()) return;
  w << " and x.BDCODEMP in (";
  for (size_t i = 0; i < prEmpresas.size(); ++i) {
    if (i) w << ", ";
    w << prEmpresas[i];
  }
  w << ")";
}

// The identity of a withholding in F600: nature, date, nature of revenue, participant, declarant and
// revenue code.
std::string ChaveF600(const TBlocoF_RegF600& r) {
  return Trim(r.IND_NAT_RET) + "|" + FormatDateTime("yyyymmdd", r.DT_RET) + "|" + IntToStr(r.IND_NAT_REC) + "|" +
         r.CNPJ + "|" + IntToStr(r.IND_DEC) + "|" + Trim(r.COD_REC);
}

}  // namespace uBlocoF_

bool TBlocoF::RetencoesReduzidas(TBlocoF& prLancadas) {
  std::map<std::string, std::pair<Currency, Currency>> wLancado;
  for (int i = 0; i < prLancadas.ListaF010().Count(); ++i) {
    auto& e = *prLancadas.ListaF010().Objeto<TBlocoF_RegF010>(i);
    for (int j = 0; j < e.Reg_F600.Count(); ++j) {
      const auto& r = *e.Reg_F600.Objeto<TBlocoF_RegF600>(j);
      auto& v = wLancado[e.CNPJ + "#" + uBlocoF_::ChaveF600(r)];
      v.first += r.VL_RET_PIS;
      v.second += r.VL_RET_COFINS;
    }
  }
  for (int i = 0; i < ListaF010().Count(); ++i) {
    auto& e = *ListaF010().Objeto<TBlocoF_RegF010>(i);
    for (int j = 0; j < e.Reg_F600.Count(); ++j) {
      const auto& r = *e.Reg_F600.Objeto<TBlocoF_RegF600>(j);
      const auto f = wLancado.find(e.CNPJ + "#" + uBlocoF_::ChaveF600(r));
      const Currency wPIS = f == wLancado.end() ? Currency() : f->second.first;
      const Currency wCOF = f == wLancado.end() ? Currency() : f->second.second;
      if (r.VL_RET_PIS > wPIS || r.VL_RET_COFINS > wCOF) return true;
    }
  }
  return false;
}

bool TBlocoF::ExisteF600Armazenado(bool prRetificadora) {
  TTextoSQL w("select first 1 1 from OKA_EMP_TBLOCOMF600 x");
  uBlocoF_::FiltroArmazenado(w, FDataIni, FDataFim, FFilterEmp);
  w << " and x.BDCODQUADRO = 48 and x.BDRETIFICADORA = " << (prRetificadora ? 1 : 0);
  TSQLMGRDoPool q;
  q->CommandText(w.Texto());
  return !q->IsEmpty();
}

bool TBlocoF::AcrescentaRetencoesPosteriores(TBlocoF& prLancadas, TBloco1& prBloco1) {
  const auto Chave = uBlocoF_::ChaveF600;
  bool wFaltou = false;
  for (int i = 0; i < prLancadas.ListaF010().Count(); ++i) {
    auto& wLancado = *prLancadas.ListaF010().Objeto<TBlocoF_RegF010>(i);
    for (int j = 0; j < wLancado.Reg_F600.Count(); ++j) {
      const auto& e = *wLancado.Reg_F600.Objeto<TBlocoF_RegF600>(j);
      const std::string wChave = Chave(e);
      TBlocoF_RegF010& wEstab = F010(wLancado.CNPJ);
      TBlocoF_RegF600* wGuardado = nullptr;
      for (int k = 0; k < wEstab.Reg_F600.Count() && !wGuardado; ++k)
        if (Chave(*wEstab.Reg_F600.Objeto<TBlocoF_RegF600>(k)) == wChave)
          wGuardado = wEstab.Reg_F600.Objeto<TBlocoF_RegF600>(k);
      const Currency wPIS = e.VL_RET_PIS - (wGuardado ? wGuardado->VL_RET_PIS : Currency());
      const Currency wCOF = e.VL_RET_COFINS - (wGuardado ? wGuardado->VL_RET_COFINS : Currency());
      if (wPIS <= Currency() && wCOF <= Currency()) continue;
      wFaltou = true;
      if (!wGuardado) wGuardado = &campos::Pega<TBlocoF_RegF600>(wEstab.Reg_F600, "posterior|" + wChave);
      wGuardado->IND_NAT_RET = e.IND_NAT_RET;
      wGuardado->DT_RET = e.DT_RET;
      wGuardado->VL_BC_RET = e.VL_BC_RET;
      wGuardado->VL_RET = e.VL_RET;
      wGuardado->COD_REC = e.COD_REC;
      wGuardado->IND_NAT_REC = e.IND_NAT_REC;
      wGuardado->CNPJ = e.CNPJ;
      wGuardado->VL_RET_PIS = e.VL_RET_PIS;
      wGuardado->VL_RET_COFINS = e.VL_RET_COFINS;
      wGuardado->IND_DEC = e.IND_DEC;
      const std::string wMes = arquivo::MesAno(e.DT_RET);
      if (wPIS > Currency()) prBloco1.AcrescentaRetidoNaoDeduzido(true, Trim(e.IND_NAT_RET), wMes, wPIS);
      if (wCOF > Currency()) prBloco1.AcrescentaRetidoNaoDeduzido(false, Trim(e.IND_NAT_RET), wMes, wCOF);
    }
  }
  return wFaltou;
}

void TBlocoF::ExportaRegistrosBlocoM_FXXX(bool prRetificadora) {
  namespace n = uBlocoF_;
  auto* w0 = dynamic_cast<TBloco0*>(FBloco0);
  auto Filtro = [&](TTextoSQL& w) { n::FiltroArmazenado(w, FDataIni, FDataFim, FFilterEmp); };
  TSQLMGRDoPool q;
  {
    TTextoSQL w("select x.*, rec.BDCODRECOF BDCODRECEXP, nat.BDREGEXP BDCODIND_NAT_RETEXP, e.BDCNPJEMP,"
                " coalesce(dono.BDCNPJEMP, e.BDCNPJEMP) BDCNPJSCP from OKA_EMP_TBLOCOMF600 x"
                " left join TCODREC rec on (rec.BDCODREC = x.BDCODREC)"
                " left join OKA_BASE_TIND_NAT_RET nat on (nat.BDCODIND_NAT_RET = x.BDCODIND_NAT_RET)"
                " left join TEMPRESAS e on (e.BDCODEMP = x.BDCODEMP)"
                " left join TEMPRESAS_SCP scp on (scp.BDCODEMPSCP = x.BDCODEMP)"
                " left join TEMPRESAS dono on (dono.BDCODEMP = scp.BDCODEMP)");
    Filtro(w);
    w << " and x.BDCODQUADRO = 48 and x.BDRETIFICADORA = " << (prRetificadora ? 1 : 0)
      << " order by x.BDCODEMP, x.BDREFERENCIA";
    q->CommandText(w.Texto());
    for (q->First(); !q->Eof(); q->Next()) {
      if (w0 && !n::Texto(*q.Get(), "BDCODMATRIZ").empty()) w0->GetIndice0140(n::Inteiro(*q.Get(), "BDCODEMP"));
      TBlocoF_RegF010& e = F010(SoNumeros(n::Texto(*q.Get(), "BDCNPJSCP")));
      const std::string wChave = n::Int(n::Inteiro(*q.Get(), "BDCODIND_NAT_RET")) + arquivo::Data(n::Data(*q.Get(), "BDDT_RET")) +
                                 n::Texto(*q.Get(), "BDIND_NAT_REC") + n::Texto(*q.Get(), "BDCNPJPART") +
                                 n::Texto(*q.Get(), "BDIND_DEC") + n::Texto(*q.Get(), "BDCODRECEXP");
      auto& r = n::Pega<TBlocoF_RegF600>(e.Reg_F600, wChave);
      r.IND_NAT_RET = n::Texto(*q.Get(), "BDCODIND_NAT_RETEXP");
      r.DT_RET = n::Data(*q.Get(), "BDDT_RET");
      r.VL_BC_RET = n::Valor(*q.Get(), "BDVL_BC_RET");
      r.VL_RET = n::Valor(*q.Get(), "BDVL_RET");
      r.COD_REC = n::Texto(*q.Get(), "BDCODRECEXP");
      r.IND_NAT_REC = n::Inteiro(*q.Get(), "BDIND_NAT_REC");
      r.CNPJ = SoNumeros(n::Texto(*q.Get(), "BDCNPJPART"));
      r.VL_RET_PIS = n::Valor(*q.Get(), "BDVL_RET_PIS");
      r.VL_RET_COFINS = n::Valor(*q.Get(), "BDVL_RET_COFINS");
      r.IND_DEC = n::Inteiro(*q.Get(), "BDIND_DEC");
    }
  }
  {
    TTextoSQL w("select x.*, nd.BDINDNATDEDEXP, od.BDCODORIGDED, e.BDCNPJEMP from OKA_EMP_TORIDEDF700 x"
                " left join OKA_BASE_TTABINDNATDED nd on (nd.BDINDNATDED = x.BDINDNATDED)"
                " left join OKA_BASE_TTABINDORIDED od on (od.BDORIGEMDED = x.BDORIGEMDED)"
                " left join TEMPRESAS e on (e.BDCODEMP = x.BDCODEMP)");
    Filtro(w);
    w << " order by x.BDCODEMP, x.BDCHAVE";
    q->CommandText(w.Texto());
    for (q->First(); !q->Eof(); q->Next()) {
      TBlocoF_RegF010& e = F010(SoNumeros(n::Texto(*q.Get(), "BDCNPJEMP")));
      auto& r = n::Pega<TBlocoF_RegF700>(e.Reg_F700, n::Texto(*q.Get(), "BDCODEMP") + n::Texto(*q.Get(), "BDCHAVE"));
      r.IND_ORI_DED = n::Texto(*q.Get(), "BDCODORIGDED");
      r.IND_NAT_DED = n::Inteiro(*q.Get(), "BDINDNATDEDEXP");
      r.VL_DED_PIS = n::Valor(*q.Get(), "BDVLRPIS");
      r.VL_DED_COFINS = n::Valor(*q.Get(), "BDVLRCOFINS");
      r.VL_BC_OPER = n::Valor(*q.Get(), "BDBASEDEDUCAO");
      r.CNPJ = SoNumeros(n::Texto(*q.Get(), "BDCNPJPJRELACIONADA"));
      r.INF_COMP = n::Texto(*q.Get(), "BDINFCOMP");
    }
  }
}

void TBlocoF::GetRegF010(bool prInstFin, bool prIs0900) {
  for (int i = 0; i < FListaF010->Count(); ++i) {
    TBlocoF_RegF010& e = *FListaF010->Objeto<TBlocoF_RegF010>(i);
    AddLinha(registros::cF010, {e.CNPJ});
    if (!prInstFin) {
      GetRegF100(e, prIs0900);
      GetRegF200(e, prIs0900);
      GetRegF500(e, prIs0900);
      GetRegF550(e, prIs0900);
    }
    GetRegF600F700(e);
  }
}

void TBlocoF::GetRegF100(TBlocoF_RegF010& e, bool prIs0900) {
  namespace n = uBlocoF_;
  auto* w0 = dynamic_cast<TBloco0*>(FBloco0);
  for (int i = 0; i < e.Reg_F100.Count(); ++i) {
    // Every document read is written, an acquisition without a registered participant too (COD_PART
    // is optional in F100): the assessment takes its credit, so M105/M505 detail its base.
    auto& r = *e.Reg_F100.Objeto<TBlocoF_RegF100>(i);
    if (prIs0900 && w0 && (r.IND_OPER == 1 || r.IND_OPER == 2) && n::CST0900(r.CST_COFINS))
      w0->FValorRecBrutaBlocoF += r.VL_OPER;
    AddLinha(registros::cF100,
             {r.IND_OPER, r.COD_PART > 0 ? n::Int(r.COD_PART) : "", r.COD_ITEM, r.DT_OPER, r.VL_OPER, r.CST_PIS,
              r.VL_BC_PIS, r.ALIQ_PIS, r.VL_PIS, r.CST_COFINS, r.VL_BC_COFINS, r.ALIQ_COFINS, r.VL_COFINS,
              n::Pad2(r.NAT_BC_CRED), r.IND_ORIG_CRED, r.COD_CTA, "", SetTiraPaip(r.DESC_DOC_OPER)});
    for (int j = 0; j < r.Reg_F111.Count(); ++j) {
      auto& p = *r.Reg_F111.Objeto<TBlocoF_RegF111>(j);
      AddLinha(registros::cF111, {campos::NumeroProcesso(p.NUM_PROC), p.IND_PROC});
    }
  }
  for (int i = 0; i < e.Reg_F120.Count(); ++i) {
    auto& r = *e.Reg_F120.Objeto<TBlocoF_RegF120>(i);
    AddLinha(registros::cF120, {r.NAT_BC_CRED, r.IDENT_BEM_IMOB, r.IND_ORIG_CRED, r.IND_UTIL_BEM_IMOB, r.VL_OPER_DEP,
                                r.PARC_OPER_NAO_BC_CRED, r.CST_PIS, r.VL_BC_PIS, r.ALIQ_PIS, r.VL_PIS, r.CST_COFINS,
                                r.VL_BC_COFINS, r.ALIQ_COFINS, r.VL_COFINS, r.COD_CTA,
                                r.COD_CCUS ? n::Int(r.COD_CCUS) : "", r.DESC_BEM_IMOB});
  }
  for (int i = 0; i < e.Reg_F130.Count(); ++i) {
    auto& r = *e.Reg_F130.Objeto<TBlocoF_RegF130>(i);
    AddLinha(registros::cF130, {r.NAT_BC_CRED, r.IDENT_BEM_IMOB, r.IND_ORIG_CRED, r.IND_UTIL_BEM_IMOB, r.MES_OPER_AQUIS,
                                r.VL_OPER_AQUIS, r.PARC_OPER_NAO_BC_CRED, r.VL_BC_CRED, r.IND_NR_PARC, r.CST_PIS,
                                r.VL_BC_PIS, r.ALIQ_PIS, r.VL_PIS, r.CST_COFINS, r.VL_BC_COFINS, r.ALIQ_COFINS,
                                r.VL_COFINS, r.COD_CTA, r.COD_CCUS, r.DESC_BEM_IMOB});
  }
  for (int i = 0; i < e.Reg_F150.Count(); ++i) {
    auto& r = *e.Reg_F150.Objeto<TBlocoF_RegF150>(i);
    AddLinha(registros::cF150, {r.NAT_BC_CRED, r.VL_TOT_EST, r.EST_IMP, r.VL_BC_EST, r.VL_BC_MEN_EST, r.CST_PIS,
                                r.ALIQ_PIS, r.VL_CRED_PIS, r.CST_COFINS, r.ALIQ_COFINS, r.VL_CRED_COFINS,
                                n::Corta(r.DESC_EST, 100), n::Corta(r.COD_CTA, 255)});
  }
}

void TBlocoF::GetRegF200(TBlocoF_RegF010& e, bool prIs0900) {
  namespace n = uBlocoF_;
  auto* w0 = dynamic_cast<TBloco0*>(FBloco0);
  for (int i = 0; i < e.Reg_F200.Count(); ++i) {
    auto& r = *e.Reg_F200.Objeto<TBlocoF_RegF200>(i);
    if (prIs0900 && w0 && n::CST0900(r.CST_COFINS)) w0->FValorRecBrutaBlocoF += r.VL_TOT_REC;
    AddLinha(registros::cF200, {r.IND_OPER, r.UNID_IMOB, r.IDENT_EMP, n::Corta(r.DESC_UNID_IMOB, 90),
                                n::Corta(r.NUM_CONT, 90), r.CPF_CNPJ_ADQU, r.DT_OPER, r.VL_TOT_VEND, r.VL_REC_ACUM,
                                r.VL_TOT_REC, r.CST_PIS, r.VL_BC_PIS, r.ALIQ_PIS, r.VL_PIS, r.CST_COFINS, r.VL_BC_COFINS,
                                r.ALIQ_COFINS, r.VL_COFINS, r.PERC_REC_RECEB, r.IND_NAT_EMP, r.INF_COMP});
    for (int j = 0; j < r.Reg_F205.Count(); ++j) {
      auto& c = *r.Reg_F205.Objeto<TBlocoF_RegF205>(j);
      AddLinha(registros::cF205, {c.VL_CUS_INC_ACUM_ANT, c.VL_CUS_INC_PER_ESC, c.VL_CUS_INC_ACUM,
                                  c.VL_EXC_BC_CUS_INC_ACUM, c.VL_BC_CUS_INC, c.CST_PIS, c.ALIQ_PIS, c.VL_CRED_PIS_ACUM,
                                  c.VL_CRED_PIS_DESC_ANT, c.VL_CRED_PIS_DESC, c.VL_CRED_PIS_DESC_FUT, c.CST_COFINS,
                                  c.ALIQ_COFINS, c.VL_CRED_COFINS_ACUM, c.VL_CRED_COFINS_DESC_ANT,
                                  c.VL_CRED_COFINS_DESC, c.VL_CRED_COFINS_DESC_FUT});
    }
    for (int j = 0; j < r.Reg_F210.Count(); ++j) {
      auto& c = *r.Reg_F210.Objeto<TBlocoF_RegF210>(j);
      AddLinha(registros::cF210, {c.VL_CUS_ORC, c.VL_EXC, c.VL_CUS_ORC_AJU, c.VL_BC_CRED, c.CST_PIS, c.ALIQ_PIS,
                                  c.VL_CRED_PIS_UTIL, c.CST_COFINS, c.ALIQ_COFINS, c.VL_CRED_COFINS_UTIL});
    }
    for (int j = 0; j < r.Reg_F211.Count(); ++j) {
      auto& c = *r.Reg_F211.Objeto<TBlocoF_RegF211>(j);
      AddLinha(registros::cF211, {n::Corta(campos::NumeroProcesso(c.NUM_PROC), 20), n::Corta(c.IND_PROC, 1)});
    }
  }
}

void TBlocoF::GetRegF500(TBlocoF_RegF010& e, bool prIs0900) {
  namespace n = uBlocoF_;
  auto* w0 = dynamic_cast<TBloco0*>(FBloco0);
  for (int i = 0; i < e.Reg_F500.Count(); ++i) {
    auto& r = *e.Reg_F500.Objeto<TBlocoF_RegF500>(i);
    if (prIs0900 && w0 && n::CST0900(r.CST_COFINS)) w0->FValorRecBrutaBlocoF += r.VL_REC_CAIXA;
    AddLinha(registros::cF500, {r.VL_REC_CAIXA, r.CST_PIS, r.VL_DESC_PIS, r.VL_BC_PIS,
                                arquivo::TValorCampo::SeInformado(r.ALIQ_PIS), r.VL_PIS, r.CST_COFINS, r.VL_DESC_COFINS,
                                r.VL_BC_COFINS, arquivo::TValorCampo::SeInformado(r.ALIQ_COFINS), r.VL_COFINS,
                                PadLeft(n::Int(r.COD_MOD), 2, '0'), GetConfCFOP(r.CFOP), r.COD_CTA, r.INFO_COMPL});
  }
  for (int i = 0; i < e.Reg_F525.Count(); ++i) {
    auto& r = *e.Reg_F525.Objeto<TBlocoF_RegF525>(i);
    AddLinha(registros::cF525, {r.VL_REC, r.IND_REC, r.CNPJ_CPF, "", r.COD_ITEM, r.VL_REC_DET, r.CST_PIS, r.CST_COFINS,
                                r.INFO_COMPL, r.COD_CTA});
  }
}

void TBlocoF::GetRegF550(TBlocoF_RegF010& e, bool prIs0900) {
  namespace n = uBlocoF_;
  auto* w0 = dynamic_cast<TBloco0*>(FBloco0);
  const bool wExclusao = ExclusaoICMS();
  for (int i = 0; i < e.Reg_F550.Count(); ++i) {
    auto& r = *e.Reg_F550.Objeto<TBlocoF_RegF550>(i);
    if (prIs0900 && w0 && n::CST0900(r.CST_COFINS)) w0->FValorRecBrutaBlocoF += r.VL_REC_COMP;
    const std::string wUltimo = wExclusao && r.VL_ICMS > Currency()
                                    ? "Valor " + arquivo::Valor(r.VL_ICMS, 2) + " referente à exclusão do ICMS destacado"
                                    : r.INFO_COMPL;
    AddLinha(registros::cF550, {r.VL_REC_COMP, r.CST_PIS, r.VL_DESC_PIS, r.VL_BC_PIS,
                                arquivo::TValorCampo::SeInformado(r.ALIQ_PIS), r.VL_PIS, r.CST_COFINS, r.VL_DESC_COFINS,
                                r.VL_BC_COFINS, arquivo::TValorCampo::SeInformado(r.ALIQ_COFINS), r.VL_COFINS,
                                PadLeft(n::Int(r.COD_MOD), 2, '0'), GetConfCFOP(r.CFOP), r.COD_CTA, wUltimo});
  }
}

void TBlocoF::GetRegF600F700(TBlocoF_RegF010& e) {
  namespace n = uBlocoF_;
  for (int i = 0; i < e.Reg_F600.Count(); ++i) {
    auto& r = *e.Reg_F600.Objeto<TBlocoF_RegF600>(i);
    AddLinha(registros::cF600, {r.IND_NAT_RET, r.DT_RET, r.VL_BC_RET, r.VL_RET, r.COD_REC, r.IND_NAT_REC, r.CNPJ,
                                r.VL_RET_PIS, r.VL_RET_COFINS, r.IND_DEC});
  }
  for (int i = 0; i < e.Reg_F700.Count(); ++i) {
    auto& r = *e.Reg_F700.Objeto<TBlocoF_RegF700>(i);
    AddLinha(registros::cF700, {r.IND_ORI_DED, r.IND_NAT_DED, r.VL_DED_PIS, r.VL_DED_COFINS, r.VL_BC_OPER,
                                Trim(SoNumeros(r.CNPJ)), r.INF_COMP});
  }
}

std::string TBlocoF::SetTiraPaip(const std::string& prStr) {
  std::string w;
  for (char c : prStr)
    if (c != '|') w += c;
  return Trim(Copy(w, 1, 255));
}

void TBlocoF::SetReg1010(TDAOFactory& prDao) {
  if (auto* b1 = dynamic_cast<TBloco1*>(FBloco1)) b1->SetReg1010(prDao);
}

void TBlocoF::SetReg1020(TDAOFactory& prDao) {
  if (auto* b1 = dynamic_cast<TBloco1*>(FBloco1)) b1->SetReg1020(prDao);
}

TCOD_CCUS* TBlocoF::fGuardaCODCCUS(TDAOFactory& prDaoBens) {
  static const char* const cAreas[] = {"Área operacional", "Área administrativa", "Área produtiva",
                                       "Área de apoio à produção", "Área administrativa - indústria"};
  auto w = std::make_unique<TCOD_CCUS>();
  w->DT_ALT = FDaoAgregado ? FDaoAgregado->FDataIni : TDateTime();
  const std::string wCodigo = uBlocoF_::Texto(prDaoBens, "COD_CCUS");
  int wNumero = 0;
  if (!wCodigo.empty() && wCodigo[0] == 'i') {
    TryStrToInt(wCodigo.substr(1), wNumero);
    w->CCUS_DoSPEDICMS = true;
    if (wNumero >= 1 && wNumero <= 5) w->CCUS = cAreas[wNumero - 1];
  } else {
    TryStrToInt(wCodigo, wNumero);
  }
  w->COD_CCUS = wNumero;
  w->CODEMP = FDaoAgregado ? FDaoAgregado->GetCodEmpAtual() : 0;
  if (!FDaoAgregado) return nullptr;
  TCOD_CCUS* wGuardado = w.get();
  // A centre answered back (code 0 or already collected) is not the collector's: it goes here.
  if (FDaoAgregado->FListaCodigos->AddCOD_CCUS(std::move(w))) return nullptr;
  return wGuardado;
}

}  // namespace escrita::contribuicoes
