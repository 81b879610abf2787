// The writer of block I of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBlocoI.h"

#include "export/efd_contribuicoes/tables/uMovFinanceiraBlocoIDBMGR.h"
#include "export/efd_contribuicoes/tables/uProcessosBlocoIDBMGR.h"
#include "export/efd_contribuicoes/uBloco0.h"
#include "export/efd_contribuicoes/uBloco1.h"
#include "export/efd_contribuicoes/uBlocoM.h"
#include "export/efd_contribuicoes/uCamposLinha.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uRegistrosEfdContribuicoes.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBlocoI_ {

using campos::Data;
using campos::Inteiro;
using campos::Texto;
using campos::Valor;

// Whether the row's keys of the given levels (1: I100, 2: I200, 3: I300) equal the parent's.
bool MesmoPai(TDAOFactory& prFilho, TDAOFactory& prPai, int prNivel) {
  static const char* const cChaves[] = {"BDCHAVEREG", "BDCHAVEREGI200", "BDCHAVEREGI300"};
  for (int i = 0; i < prNivel; ++i)
    if (Texto(prFilho, cChaves[i]) != Texto(prPai, cChaves[i])) return false;
  return true;
}

}  // namespace uBlocoI_

std::string TBlocoI::Conta(TDAOFactory& d) {
  const std::string wConta = uBlocoI_::Texto(d, "COD_CTA");
  return FDaoAgregado && FDaoAgregado->FExportaContaContabil && !wConta.empty() ? wConta
                                                                                 : uBlocoI_::Texto(d, "BDCTALON");
}

void TBlocoI::GetProcessos(TDAOFactory& prCitacao, TDAOFactory& prProcessos, const char* prPrefixo, int prNivel) {
  namespace n = uBlocoI_;
  auto* b1 = dynamic_cast<TBloco1*>(FBloco1);
  if (!b1) return;
  const int wTipo = n::Inteiro(prCitacao, "BDORDEMINDORIG");
  const std::string wOrdem = n::Texto(prCitacao, "BDORDEMPROC");
  for (prProcessos.First(); !prProcessos.Eof(); prProcessos.Next()) {
    if (!n::MesmoPai(prProcessos, prCitacao, prNivel) || n::Texto(prProcessos, "BDORDEMPROC") != wOrdem) continue;
    std::string wChave = std::string(prPrefixo) + n::Texto(prProcessos, "BDCODEMP") + n::Texto(prProcessos, "BDCHAVE");
    if (prNivel >= 2) wChave += n::Texto(prProcessos, "BDORDEMI200");
    if (prNivel >= 3) wChave += n::Texto(prProcessos, "BDORDEMI300");
    wChave += wOrdem + n::Texto(prProcessos, "BDORDEM1020");
    if (wTipo == 1) b1->SetReg1010(prProcessos, wChave);
    else if (wTipo == 2) b1->SetReg1020(prProcessos, wChave);
  }
}

void TBlocoI::GetRegI010(bool prIs0900) {
  namespace n = uBlocoI_;
  if (!FDaoAgregado || !FDaoAgregado->FDaoI100 || FDaoAgregado->FDaoI100->Eof()) return;
  TOKA_EMP_TMOVFINI100MGR& wI100 = *FDaoAgregado->FDaoI100;
  TOKA_EMP_TMOVFIN_I200MGR& wI200 = *FDaoAgregado->FDaoI200;
  TDAOFactory& wI199 = *wI100.GetDaoMovI199();
  TDAOFactory& wP199 = *wI100.GetDaoMovI199()->GetDao1010_1020();
  TDAOFactory& wI299 = *wI200.GetDaoMovI299();
  TDAOFactory& wP299 = *wI200.GetDaoMovI299()->GetDao1010_1020();
  TOKA_EMP_TMOVFIN_I300MGR& wI300 = *wI200.GetDaoMovI300();
  TDAOFactory& wI399 = *wI300.GetDaoMovI399();
  TDAOFactory& wP399 = *wI300.GetDaoMovI399()->GetDao1010_1020();
  auto* w0 = dynamic_cast<TBloco0*>(FBloco0);
  auto* wM = dynamic_cast<TBlocoM*>(FBlocoM);
  const int wEmp = n::Inteiro(wI100, "BDCODEMP");

  // I010: the establishment and its kind of activity.
  std::string wAtividade;
  for (wI200.First(); !wI200.Eof(); wI200.Next()) {
    const std::string a = Copy(n::Texto(wI200, "BDCODRECDED"), 2, 2);
    if (wAtividade.empty()) wAtividade = a;
    else if (a != wAtividade) {
      wAtividade = "06";
      break;
    }
  }
  AddLinha(registros::cI010, {SoNumeros(n::Texto(wI100, "BDCNPJEMP")), wAtividade, ""});

  for (; !wI100.Eof() && n::Inteiro(wI100, "BDCODEMP") == wEmp; wI100.Next()) {
    const std::string wCST = PadLeft(IntToStr(n::Inteiro(wI100, "BDCSTCOF")), 2, '0');
    const int wCSTNum = n::Inteiro(wI100, "BDCSTCOF");
    if (prIs0900 && w0 && wCSTNum >= 1 && wCSTNum <= 9) w0->FValorRecBrutaBlocoI += n::Valor(wI100, "BDVLRREC");
    AddLinha(registros::cI100, {n::Valor(wI100, "BDVLRREC"), wCST, n::Valor(wI100, "BDVLRTOTDEDGER"),
                                n::Valor(wI100, "BDVLRTOTDEDESP"), n::Valor(wI100, "BDBASEPIS"),
                                n::Valor(wI100, "BDALIQPIS"), n::Valor(wI100, "BDVLRPIS"), n::Valor(wI100, "BDBASECOFINS"),
                                n::Valor(wI100, "BDALIQCOFINS"), n::Valor(wI100, "BDVLRCOFINS"),
                                n::Texto(wI100, "BDINFCOMPLEMENTAR")});
    if (wM) {
      wM->SetDadosM400(wCST, "", n::Valor(wI100, "BDALIQPIS"), n::Valor(wI100, "BDVLRPIS"));
      wM->SetDadosM800(wCST, "", n::Valor(wI100, "BDALIQCOFINS"), n::Valor(wI100, "BDVLRCOFINS"));
    }
    // I199 of the I100.
    for (wI199.First(); !wI199.Eof(); wI199.Next()) {
      if (!n::MesmoPai(wI199, wI100, 1)) continue;
      AddLinha(registros::cI199, {campos::NumeroProcesso(n::Texto(wI199, "BDNUMPROC")), n::Texto(wI199, "BDINDORIG")});
      const int wPos = wI199.GetRecNo();
      GetProcessos(wI199, wP199, "i199", 1);
      wI199.SetRecNo(wPos);
    }
    // I200 of the I100, each with its I299 and its I300 (with their I399).
    for (wI200.First(); !wI200.Eof(); wI200.Next()) {
      if (!n::MesmoPai(wI200, wI100, 1)) continue;
      AddLinha(registros::cI200, {n::Texto(wI200, "BDNUMCAMPO"), n::Texto(wI200, "BDCODRECDED"),
                                  n::Valor(wI200, "BDVLRDET"), Conta(wI200), n::Texto(wI200, "BDINFOCOMPL")});
      fGuardaCODCTA(n::Texto(wI200, "COD_CTA"), n::Texto(wI200, "BDANO"), n::Texto(wI200, "BDCODPLAPADRAO"),
                    n::Texto(wI200, "COD_CTA_REF"), n::Texto(wI200, "BDCODPLAPADRAOREF"), n::Texto(wI200, "BDCTALON"),
                    "I200", n::Texto(wI200, "BDCHAVEREG"), n::Texto(wI200, "COD_CTA"));
      for (wI299.First(); !wI299.Eof(); wI299.Next()) {
        if (!n::MesmoPai(wI299, wI200, 2)) continue;
        AddLinha(registros::cI299, {campos::NumeroProcesso(n::Texto(wI299, "BDNUMPROC")), n::Texto(wI299, "BDINDORIG")});
        const int wPos = wI299.GetRecNo();
        GetProcessos(wI299, wP299, "i299", 2);
        wI299.SetRecNo(wPos);
      }
      for (wI300.First(); !wI300.Eof(); wI300.Next()) {
        if (!n::MesmoPai(wI300, wI200, 2)) continue;
        AddLinha(registros::cI300, {n::Texto(wI300, "BDCODRECDEDI300"), n::Valor(wI300, "BDVLRDET"), Conta(wI300),
                                    n::Texto(wI300, "BDINFOI300")});
        int wConta = 0;
        if (TryStrToInt(n::Texto(wI300, "COD_CTA"), wConta) && wConta > 0)
          fGuardaCODCTA(n::Texto(wI300, "COD_CTA"), n::Texto(wI300, "BDANO"), n::Texto(wI300, "BDCODPLAPADRAO"),
                        n::Texto(wI300, "COD_CTA_REF"), n::Texto(wI300, "BDCODPLAPADRAOREF"),
                        n::Texto(wI300, "BDCTALON"), "I300", n::Texto(wI300, "BDCHAVEREG"), n::Texto(wI300, "COD_CTA"));
        for (wI399.First(); !wI399.Eof(); wI399.Next()) {
          if (!n::MesmoPai(wI399, wI300, 3)) continue;
          AddLinha(registros::cI399, {campos::NumeroProcesso(n::Texto(wI399, "BDNUMPROC")), n::Texto(wI399, "BDINDORIG")});
          const int wPos = wI399.GetRecNo();
          GetProcessos(wI399, wP399, "i399", 3);
          wI399.SetRecNo(wPos);
        }
      }
    }
  }
}

}  // namespace escrita::contribuicoes
