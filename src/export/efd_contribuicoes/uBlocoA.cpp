// The block A writer: service documents taken and provided.

#include "export/efd_contribuicoes/uBlocoA.h"

#include "export/efd_contribuicoes/uBloco0.h"
#include "export/efd_contribuicoes/uBlocoM.h"
#include "export/efd_contribuicoes/uCamposLinha.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uDaoLanBlocoA.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "export/efd_contribuicoes/uRegistrosEfdContribuicoes.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBlocoA_ {

using campos::Texto;
inline int Inteiro(TDAOFactory& d, const char* prCampo) { return campos::Numero(d, prCampo); }
inline Currency Moeda(TDAOFactory& d, const char* prCampo) { return campos::Valor(d, prCampo); }

bool Parametro(TDaoAgregado& prAgr, const char* prColuna) {
  if (!prAgr.FDAOIntEmp || prAgr.FDAOIntEmp->IsEmpty()) return false;
  TField* f = prAgr.FDAOIntEmp->FindField(prColuna);
  return f && UpperCase(Trim(f->AsString())) == "TRUE";
}

using campos::MesmoDocumento;

// The child rows of an entry (the child ordered by company and key).
template <class F>
void Filhos(TDAOFactory* prDao, int prEmp, int prChave, F prFaz) {
  if (!prDao || !prDao->SearchKey("BDCODEMP;BDCHAVE", {Variant(prEmp), Variant(prChave)})) return;
  for (; MesmoDocumento(*prDao, prEmp, prChave); prDao->Next()) prFaz(*prDao);
}

}  // namespace uBlocoA_

bool TBlocoA::ValidaDigitosIguais(const std::string& prDig) {
  const std::string w = TString_KVT::GetTiraTodosSinais(prDig);
  return w.empty() || w.find_first_not_of(w[0]) == std::string::npos;
}

void TBlocoA::GetRegA100(bool prIs0900) {
  namespace n = uBlocoA_;
  TDAOFactory& d = *FDaoAgregado->FDaoLanBlocoA;
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  auto* wDoc = dynamic_cast<TDaoLanBlocoA*>(&d);
  const int wEmp = d.FN("BDCODEMP").AsInteger();
  const int wChave = d.FN("BDCHAVE").AsInteger();
  FEmpMatriz = wEmp;
  const int wTipLan = n::Inteiro(d, "BDTIPLAN");
  const int wOper = n::Inteiro(d, "IND_OPER");
  const bool wCancelado = TVerificaoNotasCanceladas::IsCancelada(n::Inteiro(d, "BDCODSITNF"));
  const std::string wTipo = wTipLan == 0 ? "emitido" : "recebido";
  const std::string wChaveTxt = Trim(d.FN("BDCHAVE").AsString());

  // The entry's totals over its rows; the header fields are read from its first row.
  const std::string wCodTer = n::Texto(d, "BDCODTER"), wCGC = n::Texto(d, "BDCGCTER");
  const std::string wSer = n::Texto(d, "BDSERIE"), wSub = n::Texto(d, "BDSUBSERIE"), wNum = n::Texto(d, "BDNUMDOCINI");
  const std::string wChaveNFSe = n::Texto(d, "BDCHAVENFE");
  const TDateTime wDtDoc = campos::Data(d, "BDDATAEMISSAO"), wDtExe = campos::Data(d, "BDDT_EXE_SERV");
  const int wCondPgto = n::Inteiro(d, "BDCONDPGTO");
  const int wCid = n::Inteiro(d, "BDCODCID");
  const bool wTemParticipante = !wCodTer.empty();
  Currency wDoc_, wDesc, wBcPis, wPis, wBcCof, wCof, wPisRet, wCofRet, wIss;
  bool wExportarParticipante = true;
  {
    bool wCPFCNPJValido = true;
    if (n::Parametro(*FDaoAgregado, "BDEXPCPFCNPJA100"))
      wCPFCNPJValido = TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(SoNumeros(wCGC)) && !ValidaDigitosIguais(wCGC);
    if (wTipLan != 1) {
      wExportarParticipante = wCPFCNPJValido;
      if (n::Parametro(*FDaoAgregado, "BDNAOEXPORTARPF") && Trim(TString_KVT::GetTiraTodosSinais(wCGC)).size() == 11)
        wExportarParticipante = false;
    }
    wExportarParticipante = wExportarParticipante && wTemParticipante;
  }
  const std::string wCNPJ = n::Texto(d, "BDCNPJEMP");
  const int wPrimeiraLinha = d.GetRecNo();
  std::vector<int> wNaturezas;
  for (; n::MesmoDocumento(d, wEmp, wChave); d.Next()) {
    wNaturezas.push_back(n::Inteiro(d, "BDCODNAT"));
    if (wCancelado) continue;
    wDoc_ += n::Moeda(d, "BDVALORNOTA");
    wDesc += n::Moeda(d, "BDDESCONTO");
    wBcPis += n::Moeda(d, "BDVL_BC_PIS");
    wPis += n::Moeda(d, "BDVL_PIS");
    wBcCof += n::Moeda(d, "BDVL_BC_COFINS");
    wCof += n::Moeda(d, "BDVL_COFINS");
    wPisRet += n::Moeda(d, "BDVLRPISRET");
    wCofRet += n::Moeda(d, "BDVLRCOFINSRET");
    wIss += n::Moeda(d, "BDVLRISSSER");
  }

  TDAOFactory* wA170 = wDoc ? wDoc->GetLanA170() : nullptr;
  const bool wTemA170 = wA170 && wA170->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)});
  const bool wSoComValores = FDaoAgregado->GetExportaNFComVal(wOper);
  if (!wSoComValores && !wCancelado && !wTemA170)
    if (TInconsistencias_KVT* l = Inconsistencias())
      l->Add_Informativo("Lançamento de serviço " + wTipo + " chave: " + wChaveTxt + " - Sem produtos lançados.",
                         "Registro A100 - Nota fiscal de serviço", true);
  if (wSoComValores && (!wTemA170 || wPis + wCof == Currency())) return;

  if (FImprimirA010) {
    AddLinha(registros::cA010, {TString_KVT::GetTiraTodosSinais(wCNPJ)});
    FImprimirA010 = false;
  }
  // The participant of a written entry for 0150, read on the entry's first row.
  if (wBloco0 && wExportarParticipante) {
    const int wProxima = d.Eof() ? -1 : d.GetRecNo();
    d.SetRecNo(wPrimeiraLinha);
    wBloco0->SetSearchParticipante(wEmp, d, FDaoAgregado->GetCidadeIBGE(wCid, false));
    if (wProxima < 0) {
      d.Last();
      d.Next();
    } else {
      d.SetRecNo(wProxima);
    }
  }
  // A cancelled document keeps only its identification; the other fields go empty.
  std::vector<arquivo::TValorCampo> c{wOper, wTipLan, wExportarParticipante ? wCodTer : "", wCancelado ? "02" : "00",
                                      wSer, wSub, wNum};
  if (wCancelado) {
    c.resize(std::size(registros::cCamposA100));
  } else {
    c.insert(c.end(), {wChaveNFSe, wDtDoc, wDtExe, wDoc_, wCondPgto == 1 ? "1" : wCondPgto == 2 ? "9" : "0", wDesc,
                       wBcPis, wPis, wBcCof, wCof, wPisRet, wCofRet, wIss});
  }
  AddLinha(registros::cA100, c);
  if (wBloco0)
    for (int wNat : wNaturezas) wBloco0->SetSearchCFOP(wEmp, wNat);
  if (wCancelado) return;

  GetRegA110(wEmp, wChave);
  GetRegA111(wEmp, wChave);
  GetRegA120(wEmp, wChave);
  GetRegA170(wEmp, wChave, wTipLan, wTipo, wCancelado);

  // 0900: the items of CST 01 to 09 of a provided service are gross revenue, the rest of the
  // document's value not; only for an entry written and not cancelled.
  if (prIs0900 && wOper == 1 && wBloco0) {
    Currency wItens;
    n::Filhos(wA170, wEmp, wChave, [&](TDAOFactory& a) {
      const Currency v = n::Moeda(a, "BDVL_ITEM");
      wItens += v;
      const int wCst = StrToIntDef(n::Texto(a, "BDCSTPIS"), 0);
      if (wCst >= 1 && wCst <= 9) wBloco0->FValorRecBrutaBlocoA += v;
    });
    if (wDoc_ - wItens > Currency()) wBloco0->FValorRecNaoBrutaBlocoA += wDoc_ - wItens;
  }
}

void TBlocoA::GetRegA110(int prEmp, int prChave) {
  namespace n = uBlocoA_;
  auto* wDoc = dynamic_cast<TDaoLanBlocoA*>(FDaoAgregado->FDaoLanBlocoA);
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  n::Filhos(wDoc ? wDoc->GetLanA110() : nullptr, prEmp, prChave, [&](TDAOFactory& a) {
    const std::string wCod = n::Texto(a, "BDCODINFCOM");
    AddLinha(registros::cA110, {wCod, n::Texto(a, "BDTXT_COMPL")});
    if (wBloco0) wBloco0->SetSearchInfComplementar(prEmp, wCod, n::Texto(a, "BDDESCINFCOM"));
  });
}

void TBlocoA::GetRegA111(int prEmp, int prChave) {
  namespace n = uBlocoA_;
  auto* wDoc = dynamic_cast<TDaoLanBlocoA*>(FDaoAgregado->FDaoLanBlocoA);
  n::Filhos(wDoc ? wDoc->GetLanA111() : nullptr, prEmp, prChave, [&](TDAOFactory& a) {
    AddLinha(registros::cA111, {n::Texto(a, "BDNUMPROC"), n::Texto(a, "BDORDEMINDORIG")});
  });
}

void TBlocoA::GetRegA120(int prEmp, int prChave) {
  namespace n = uBlocoA_;
  auto* wDoc = dynamic_cast<TDaoLanBlocoA*>(FDaoAgregado->FDaoLanBlocoA);
  n::Filhos(wDoc ? wDoc->GetLanA120() : nullptr, prEmp, prChave, [&](TDAOFactory& a) {
    AddLinha(registros::cA120, {n::Moeda(a, "BDVL_TOT_SERV"), n::Moeda(a, "BDVL_BC_PIS"), n::Moeda(a, "BDVL_PIS_IMP"),
                                campos::Data(a, "BDDT_PAG_PIS"), n::Moeda(a, "BDVL_BC_COFINS"),
                                n::Moeda(a, "BDVL_COFINS_IMP"), campos::Data(a, "BDDT_PAG_COFINS"),
                                n::Texto(a, "BDLOC_EXE_SERV")});
  });
}

void TBlocoA::GetRegA170(int prEmp, int prChave, int prTipLan, const std::string& prTipo, bool prCancelado) {
  namespace n = uBlocoA_;
  auto* wDoc = dynamic_cast<TDaoLanBlocoA*>(FDaoAgregado->FDaoLanBlocoA);
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  auto* wBlocoM = dynamic_cast<TBlocoM*>(FBlocoM);
  TDAOFactory& d = *FDaoAgregado->FDaoLanBlocoA;
  int wItem = 0;
  n::Filhos(wDoc ? wDoc->GetLanA170() : nullptr, prEmp, prChave, [&](TDAOFactory& a) {
    const std::string wCstPis = n::Texto(a, "BDCSTPIS"), wCstCof = n::Texto(a, "BDCSTCOF");
    if (!prCancelado && wCstPis != wCstCof)
      if (TInconsistencias_KVT* l = Inconsistencias())
        l->Add_Informativo("Lançamento de serviço " + prTipo + " chave: " + IntToStr(prChave) +
                               " - Produtos com CST de PIS diferente da CST de Cofins.",
                           "Registro A170 - Item da nota fiscal de serviço", true);
    const int wNatBC = n::Inteiro(a, "BDNAT_BC_CRED_EXP");
    const int wIndOrig = n::Inteiro(a, "BDINDICADOR");
    std::string wConta;
    if (n::Inteiro(a, "BDCODPLAPADRAO") > 0 && n::Inteiro(a, "BDCODTPLA") > 0) {
      if (TCOD_CTA* k = fGuardaCODCTA(n::Texto(a, "BDCODTPLA"), n::Texto(a, "BDANO"), n::Texto(a, "BDCODPLAPADRAO"),
                                      n::Texto(a, "BDCODTPLAREF"), n::Texto(a, "BDCODPLAPADRAOREF"),
                                      n::Texto(a, "BDCTALON"), "A170 de serviço recebido", IntToStr(prChave),
                                      n::Texto(a, "BDCODTPLA")))
        wConta = k->CTALON;
    } else if (prTipLan != 0 && !n::Texto(d, "BDDEBITO").empty()) {
      if (TCOD_CTA* k = fGuardaCODCTA(n::Texto(d, "BDDEBITO"), n::Texto(d, "BDANODEBITO"), n::Texto(d, "BDCODPLAPADRAO"),
                                      n::Texto(d, "BDDEBITOREF"), n::Texto(d, "BDDEBITOPLAPADRAOREF"),
                                      n::Texto(d, "BDCTALON_DEB"), "A170 de serviço recebido", IntToStr(prChave),
                                      n::Texto(d, "BDCODCTA_DEB")))
        wConta = k->CTALON;
    } else if (prTipLan == 0 && !n::Texto(d, "BDCREDITO").empty()) {
      if (TCOD_CTA* k = fGuardaCODCTA(n::Texto(d, "BDCREDITO"), n::Texto(d, "BDANOCREDITO"),
                                      n::Texto(d, "BDCODPLAPADRAO"), n::Texto(d, "BDCREDITOREF"),
                                      n::Texto(d, "BDCREDITOPLAPADRAOREF"), n::Texto(d, "BDCTALON_CRED"),
                                      "A170 de serviço emitido", IntToStr(prChave), n::Texto(d, "BDCODCTA_CRED")))
        wConta = k->CTALON;
    }
    AddLinha(registros::cA170,
             {++wItem, GetCodProdSaida(a), n::Texto(a, "BDDESCPROD"), n::Moeda(a, "BDVL_ITEM"), n::Moeda(a, "BDVL_DESC"),
              prTipLan != 0 && wNatBC != 0 ? (wNatBC < 10 ? "0" : "") + IntToStr(wNatBC) : "",
              prTipLan != 0 || wIndOrig != 0 ? IntToStr(wIndOrig) : "", wCstPis, n::Moeda(a, "BDVL_BC_PIS"),
              n::Moeda(a, "BDALIQ_PIS"), n::Moeda(a, "BDVL_PIS"), wCstCof, n::Moeda(a, "BDVL_BC_COFINS"),
              n::Moeda(a, "BDALIQ_COFINS"), n::Moeda(a, "BDVL_COFINS"), wConta, ""});
    if (wBloco0)
      wBloco0->SetSearchProduto(prEmp, StrToIntDef(n::Texto(a, "BDCODPROD"), 0), GetCodProdSaidaSetSearch(a),
                                n::Texto(a, "BDAPEUNIMED"), n::Texto(a, "BDDESCUNIMED"));
    if (wBlocoM) {
      // A provided service's row keeps the row of its nature of revenue in the natures' table.
      const std::string wNat = prTipLan != 0 ? n::Texto(a, "BDNAT_BC_CRED_EXP")
                                             : FDaoAgregado->GetNaturezaReceita(n::Texto(a, "BDNATREC"));
      wBlocoM->SetDadosM400(wCstPis, wNat, n::Moeda(a, "BDALIQ_PIS"), n::Moeda(a, "BDVL_ITEM"));
      wBlocoM->SetDadosM800(wCstCof, wNat, n::Moeda(a, "BDALIQ_COFINS"), n::Moeda(a, "BDVL_ITEM"));
    }
  });
}

void TBlocoA::SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) {
  EnquadraBloco(prListaPrincipal, "A", FContaRegistros->GetQuantidadeReg("A100") > 0);
}

}  // namespace escrita::contribuicoes
