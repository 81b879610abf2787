// The writer of block P of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoP.h"

#include <algorithm>

#include "export/efd_contribuicoes/uCamposLinha.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"
#include "export/efd_contribuicoes/uRegistrosEfdContribuicoes.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBlocoP_ {

using campos::Data;
using campos::Inteiro;
using campos::Texto;
using campos::Valor;

// A share of CPRB revenue below 5 %; a share the generation did not store tells nothing.
bool AbaixoDe5(TDAOFactory& d) {
  TField* f = d.FindField("BDPERCDESONERA");
  return f && !f->AsVariant().IsNull() && f->AsCurrency() < Currency(5);
}

}  // namespace uBlocoP_

std::string TBlocoP::GetCodigoReceira(int prTipo) {
  if (prTipo == 85) return "298501";
  if (prTipo == 86 || prTipo == 87) return "299101";
  return "";
}

void TBlocoP::SetDadosP100(TDAOFactory& d) {
  namespace n = uBlocoP_;
  FTotFatMatrizFilial = Currency();
  Currency wTotalEstab;
  // Each establishment's total revenue (type 73) before its activities.
  d.SetIndexFieldNamesProperty("BDCODMATRIZ;BDCODEMP;BDNUMCAMPO;BDCODTIPO");
  for (d.First(); !d.Eof(); d.Next()) {
    if (n::Inteiro(d, "BDCODTIPO") == 73) {
      FTotFatMatrizFilial += n::Valor(d, "BDVALOR");
      wTotalEstab = n::Valor(d, "BDVALOR");
      continue;
    }
    const std::string wCNPJ = SoNumeros(n::Texto(d, "BDCNPJEMPFILIAL"));
    int i = FListaP010->IndexOf(wCNPJ);
    if (i < 0) {
      auto e = std::make_unique<TBlocoP_RegP010>();
      e->CNPJ = wCNPJ;
      FListaP010->AddObject(wCNPJ, std::move(e));
      i = FListaP010->IndexOf(wCNPJ);
    }
    TBlocoP_RegP010& e = *FListaP010->Objeto<TBlocoP_RegP010>(i);
    const std::string wAtiv = n::Texto(d, "BDCODIGOATVPREV");
    int j = e.Reg_P100.IndexOf(wAtiv);
    if (j < 0) {
      auto a = std::make_unique<TBlocoP_RegP100>();
      a->DT_INI = FDaoAgregado ? FDaoAgregado->FDataIni : TDateTime();
      a->DT_FIN = FDaoAgregado ? FDaoAgregado->FDataFim : TDateTime();
      a->COD_ATIV_ECON = wAtiv;
      a->VL_REC_TOT_EST = wTotalEstab;
      if (FDaoAgregado)
        if (TCOD_CTA* c = fGuardaCODCTA(
                n::Texto(d, "BDCREDITO"), n::Texto(d, "BDANOCREDITO"), n::Texto(d, "BDCODPLAPADRAO"),
                n::Texto(d, "BDCREDITOREF"), n::Texto(d, "BDCREDITOPLAPADRAOREF"), n::Texto(d, "BDCTALON"),
                "Empresa: " + IntToStr(FDaoAgregado->GetCodEmpSelecao()) +
                    ", Registro P100 sem conta referencial informada, possíveis causas são: imposto não emitido ou sem "
                    "conta referencial não informada",
                "", n::Texto(d, "BDCODTPLA")))
          a->COD_CTA = c->CTALON;
      e.Reg_P100.AddObject(wAtiv, std::move(a));
      j = e.Reg_P100.IndexOf(wAtiv);
    }
    TBlocoP_RegP100& a = *e.Reg_P100.Objeto<TBlocoP_RegP100>(j);
    const Currency v = n::Valor(d, "BDVALOR");
    switch (n::Inteiro(d, "BDNUMCAMPO")) {
      case 1: a.VL_REC_ATIV_ESTAB = v; break;
      case 2: a.VL_EXC = v; break;
      case 3: a.VL_BC_CONT = v; break;
      case 4: a.ALIQ_CONT = v; break;
      case 5: a.VL_CONT_APU = v; break;
      default: break;
    }
  }
}

void TBlocoP::SetDadosP200(TDAOFactory& d, TDAOFactory* prAjustes) {
  namespace n = uBlocoP_;
  // A branch below 5 % of CPRB revenue has no P200.
  if (!d.Eof() && n::AbaixoDe5(d) && n::Inteiro(d, "BDCODMATRIZ") != n::Inteiro(d, "BDCODEMP")) return;
  for (d.First(); !d.Eof(); d.Next()) {
    const int wTipo = n::Inteiro(d, "BDCODTIPO");
    if (wTipo == 71) continue;
    if (!(n::AbaixoDe5(d) && n::Inteiro(d, "BDCODMATRIZ") == n::Inteiro(d, "BDCODEMP"))) {
      const int i = FListaP010->IndexOf(SoNumeros(n::Texto(d, "BDCNPJEMP")));
      if (i < 0 || FListaP010->Objeto<TBlocoP_RegP010>(i)->Reg_P100.Count() == 0) continue;
    }
    const int wEmp = n::Inteiro(d, "BDCODEMP");
    const std::string wCodRec = GetCodigoReceira(wTipo);
    const std::string wChave = IntToStr(wEmp) + wCodRec;
    int j = FListaP200->IndexOf(wChave);
    if (j < 0) {
      auto r = std::make_unique<TBlocoP_RegP200>();
      r->COD_EMP = wEmp;
      const std::string wRef = n::Texto(d, "BDREFERENCIA");
      r->PER_REF = wRef.size() == 6 ? wRef.substr(4, 2) + wRef.substr(0, 4) : wRef;
      r->COD_REC = wCodRec;
      if (prAjustes) SetDadosP210(*r, *prAjustes, wEmp);
      FListaP200->AddObject(wChave, std::move(r));
      j = FListaP200->IndexOf(wChave);
    }
    TBlocoP_RegP200& r = *FListaP200->Objeto<TBlocoP_RegP200>(j);
    const Currency v = n::Valor(d, "BDVALOR");
    if (v <= Currency()) continue;
    switch (n::Inteiro(d, "BDNUMCAMPO")) {
      case 1: r.VL_TOT_CONT_APU += v; break;
      case 2: r.VL_TOT_AJ_REDUC += v; break;
      case 3: r.VL_TOT_AJ_ACRES += v; break;
      case 4: r.VL_TOT_CONT_DEV += v; break;
      default: break;
    }
  }
}

void TBlocoP::SetDadosP210(TBlocoP_RegP200& prP200, TDAOFactory& a, int prCodEmp) {
  namespace n = uBlocoP_;
  for (a.First(); !a.Eof(); a.Next()) {
    if (n::Inteiro(a, "BDCODEMP") != prCodEmp) continue;
    auto r = std::make_unique<TBlocoP_RegP210>();
    r->IND_AJ = n::Inteiro(a, "BDTIPOAJUSTE");
    r->VL_AJ = n::Valor(a, "BDVALOR");
    r->COD_AJ = n::Texto(a, "BDCODAJUEXP");
    r->NUM_DOC = n::Texto(a, "BDNUMDOC");
    r->DESCR_AJ = n::Texto(a, "BDDESCAJUSTE");
    r->DT_REF = n::Data(a, "BDDATAREF");
    prP200.Reg_P210.AddObject(IntToStr(prP200.Reg_P210.Count() + 1), std::move(r));
  }
}

void TBlocoP::SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) {
  // A P200 of a head office without P100 of its own is data of the block too.
  EnquadraBloco(prListaPrincipal, FREG,
                FContaRegistros->GetQuantidadeReg("P010") > 0 || FContaRegistros->GetQuantidadeReg("P200") > 0);
}

void TBlocoP::GetRegP010() {
  namespace n = uBlocoP_;
  for (int i = 0; i < FListaP010->Count(); ++i) {
    TBlocoP_RegP010& e = *FListaP010->Objeto<TBlocoP_RegP010>(i);
    AddLinha(registros::cP010, {e.CNPJ});
    for (int j = 0; j < e.Reg_P100.Count(); ++j) {
      TBlocoP_RegP100& a = *e.Reg_P100.Objeto<TBlocoP_RegP100>(j);
      // The establishment's own total revenue.
      AddLinha(registros::cP100, {a.DT_INI, a.DT_FIN, a.VL_REC_TOT_EST, a.COD_ATIV_ECON, a.VL_REC_ATIV_ESTAB, a.VL_EXC,
                                  a.VL_BC_CONT, a.ALIQ_CONT, a.VL_CONT_APU, a.COD_CTA, a.INFO_COMPL});
    }
  }
  for (int i = 0; i < FListaP200->Count(); ++i) {
    TBlocoP_RegP200& r = *FListaP200->Objeto<TBlocoP_RegP200>(i);
    if (r.VL_TOT_CONT_APU <= Currency()) continue;
    AddLinha(registros::cP200,
             {r.PER_REF, r.VL_TOT_CONT_APU, r.VL_TOT_AJ_REDUC, r.VL_TOT_AJ_ACRES, r.VL_TOT_CONT_DEV, r.COD_REC});
    // A company's adjustments are written once, under its first P200 written.
    if (std::find(FEmpresasComAjuste.begin(), FEmpresasComAjuste.end(), r.COD_EMP) != FEmpresasComAjuste.end()) continue;
    FEmpresasComAjuste.push_back(r.COD_EMP);
    for (int j = 0; j < r.Reg_P210.Count(); ++j) {
      TBlocoP_RegP210& a = *r.Reg_P210.Objeto<TBlocoP_RegP210>(j);
      AddLinha(registros::cP210, {a.IND_AJ, a.VL_AJ, a.COD_AJ, a.NUM_DOC, a.DESCR_AJ, a.DT_REF});
    }
  }
}

}  // namespace escrita::contribuicoes
