#include "import/writers/uImportacaoC197Padrao.h"

#include <vector>

#include "entries/sped/uOKA_EMP_TC195.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "import/writers/uImportacaoRegistroPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoC197Padrao_ {

constexpr int cTipoAjusteAutomatico = 142;

// A column of the import dataset only: written when the dataset has it.
void GravaImportacao(TDAOFactory& d, const char* prCampo, const Variant& prValor) {
  if (TField* f = d.FindField(prCampo)) f->SetAsVariant(prValor);
}

std::string TextoImportacao(TDAOFactory& d, const char* prCampo) {
  TField* f = d.FindField(prCampo);
  return f && !f->IsNull() ? f->AsString() : std::string();
}

int InteiroImportacao(TDAOFactory& d, const char* prCampo) {
  TField* f = d.FindField(prCampo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

Currency MoedaC197(TDAOFactory& d, const char* prCampo) {
  TField& f = d.FieldByName(prCampo);
  return f.IsNull() ? Currency() : f.AsCurrency();
}

// One group of the consolidation: the values of its first row and the sums of the others.
struct TEstruturaC197 {
  int CodEmp = 0, Chave = 0, OrdemObs = 0, OrdemOutObr = 0, CodTer = 0, CodProd = 0, AltCodProd = 0, CodProdVinc = 0,
      CodAju = 0;
  std::string NomeTer, CNPJTer, Beneficio, DescProd, CodProdArq, DescCompl;
  Currency Base, Aliquota, ICMS, Outros;
};

}  // namespace uImportacaoC197Padrao_

using namespace uImportacaoC197Padrao_;

TImportacaoC197Padrao::TImportacaoC197Padrao(TComponent*) { InicializaVariaveis(); }

TImportacaoC197Padrao::~TImportacaoC197Padrao() {
  FDAOC197 = nullptr;
  FDAOC195 = nullptr;
  FDAOVINCC197 = nullptr;
  FDaoMovPro = nullptr;
  FDaoItem = nullptr;
  FDAOAcoesTroca = nullptr;
  FDAOEmpresaSQL = nullptr;
  FImportacaoMovPro = nullptr;
  FDAOCAPRO_VINC = nullptr;
}

void TImportacaoC197Padrao::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemObsLay = FOrdemOutObrLay = FCodProdLay = FAltCodProdLay =
      TRegistroImportacao::cInteiroNaoDado;
  FCodProdVincLay = FCodTerLay = 0;
  for (std::string* t : {&FNomeTerLay, &FCNPJTerLay, &FCodAjuPadLay, &FDescComplLay, &FCodItemLay, &FCodProdArqLay,
                         &FDescProdArqLay, &FCodigoEan})
    *t = TRegistroImportacao::cTextoNaoDado;
  FCodAjuPadData = TDateTime();
  FBICMSLay = FAliqICMSLay = FVlrICMSLay = FOutVlrLay = TRegistroImportacao::cMoedaNaoDada;
  FImportacaoMovPro = nullptr;
}

void TImportacaoC197Padrao::SetListaAliqICMSProd(int prIndOper, int prCodEmp, int prChave, int prCodProd,
                                                 Currency prAliqICMS) {
  FListaAliqProd.insert(IntToStr(prIndOper) + IntToStr(prCodEmp) + IntToStr(prChave) + IntToStr(prCodProd) +
                        prAliqICMS.ToFixed(2));
}

bool TImportacaoC197Padrao::GetAliqICMSProd(int prIndOper, int prCodEmp, int prChave, int prCodProd,
                                            Currency prAliqICMS) const {
  return FListaAliqProd.count(IntToStr(prIndOper) + IntToStr(prCodEmp) + IntToStr(prChave) + IntToStr(prCodProd) +
                              prAliqICMS.ToFixed(2)) > 0;
}

void TImportacaoC197Padrao::ResolveCodigoAjuste(TDAOFactory& d) {
  if (FCodAjuPadLay == TRegistroImportacao::cTextoNaoDado) return;
  TSQLMGRDoPool q;
  TTextoSQL w("select BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDDATAINI, BDDATAFIM from OKA_BASE_TTABCODAJU where "
              "BDCODAJUPAD = ");
  w.Literal(FCodAjuPadLay) << " order by BDCODAJUPAD, BDDATAINI";
  q->CommandText(w.Texto());
  if (q->Eof()) return;
  auto wToma = [&] {
    d.FieldByName("BDCODAJU").SetAsInteger(q->FN("BDCODAJU").AsInteger());
    GravaImportacao(d, "bdCODAJUPAD", Variant(q->FN("BDCODAJUPAD").AsString()));
    GravaImportacao(d, "bdDESCAJU", Variant(q->FN("BDDESCAJU").AsString()));
  };
  wToma();  // the undated lookup: the first row of the code
  if (!TRegistroImportacao::DadoData(FCodAjuPadData)) return;
  // At a validity date: the last row in start-date order that starts before it and ends after it
  // (or has no end); both comparisons strict.
  for (q->First(); !q->Eof(); q->Next()) {
    const TField& i = q->FN("BDDATAINI");
    const TField& f = q->FN("BDDATAFIM");
    if (!i.IsNull() && i.AsDateTime().Value < FCodAjuPadData.Value &&
        (f.IsNull() || f.AsDateTime().Value > FCodAjuPadData.Value))
      wToma();
  }
}

void TImportacaoC197Padrao::SetRegistro(bool prLancaProd) {
  if (!FDAOC197) return;
  Toka_emp_tc197PadraoMGR& d = *FDAOC197;
  const bool wBulk = d.GetHugeFileForTpIntegracao();
  d.Append();
  d.FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  if (FChaveLay > 0) d.FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  if (FOrdemObsLay > 0) d.FieldByName("BDORDEMOBS").SetAsInteger(FOrdemObsLay);
  if (FOrdemOutObrLay > 0) d.FieldByName("BDORDEMOUTOBR").SetAsInteger(FOrdemOutObrLay);
  if (FCodTerLay > 0) GravaImportacao(d, "BDCODTER", Variant(FCodTerLay));
  if (FNomeTerLay != TRegistroImportacao::cTextoNaoDado) GravaImportacao(d, "BDNOMETER", Variant(FNomeTerLay));
  if (FCNPJTerLay != TRegistroImportacao::cTextoNaoDado) GravaImportacao(d, "BDCNPJTER", Variant(FCNPJTerLay));
  d.SetMovProd(prLancaProd);
  if (FCodProdLay > 0) d.FieldByName("BDCODPROD").SetAsInteger(FCodProdLay);
  if (!prLancaProd) d.FieldByName("BDCODPROD").Clear();
  ResolveCodigoAjuste(d);
  const int wAgrupamento =
      FDAOAcoesTroca ? (d.GetIsC595() ? FDAOAcoesTroca->GetAgrupProdC597() : FDAOAcoesTroca->GetAgrupProdC197()) : 0;
  d.FieldByName("BDAGRUPPROD").SetAsString(wAgrupamento == 0 ? "TRUE" : "FALSE");
  if (FDaoMovPro && !FDaoMovPro->IsEmpty()) {
    GravaImportacao(d, "BDORDEM", Variant(TDAOFactory::CampoInteiro(FDaoMovPro, "BDORDEM")));
    GravaImportacao(d, "BDORDEMPRO", Variant(TDAOFactory::CampoInteiro(FDaoMovPro, "BDORDEMPRO")));
  }
  TRegistroImportacao::GravaTexto(d, "BDDESCCOMPL", FDescComplLay);
  for (auto [c, v] : {std::pair{"BDBICMS", FBICMSLay}, std::pair{"BDALIQICMS", FAliqICMSLay},
                      std::pair{"BDVLRICMS", FVlrICMSLay}, std::pair{"BDOUTVLR", FOutVlrLay}})
    if (v > Currency()) d.FieldByName(c).SetAsCurrency(v);
  if (FCodProdVincLay > 0) GravaImportacao(d, "bdCODPRODVINC", Variant(FCodProdVincLay));
  if (wBulk) {
    d.SetSESSAO(d.GetSessaoImp());
  } else {
    d.FieldByName("BDORIGEMPROD").SetAsInteger(FOrigemProduto);
    const int wVinc = InteiroImportacao(d, "bdCODPRODVINC");
    if (wVinc >= 0 && !d.FieldByName("BDCODPROD").IsNull() && d.FieldByName("BDCODPROD").AsInteger() > 0)
      GravaImportacao(d, "BDORDVINCPRO", Variant(++FOrdVincProC197));
  }
  if (FDescProdArqLay != TRegistroImportacao::cTextoNaoDado) GravaImportacao(d, "bdDESCPROD", Variant(FDescProdArqLay));
  if (FCodItemLay != TRegistroImportacao::cTextoNaoDado) FCodProdArqLay = FCodItemLay;
  if (FCodProdArqLay != TRegistroImportacao::cTextoNaoDado) {
    GravaImportacao(d, "BDCODSAIDA", Variant(FCodProdArqLay));
    if (!wBulk) GravaImportacao(d, "bdCODPRODARQ", Variant(FCodProdArqLay));
  }
  if (FCodigoEan != TRegistroImportacao::cTextoNaoDado) GravaImportacao(d, "BDCODIGOEAN", Variant(FCodigoEan));
  // The exchange plans.
  if (FDAOAcoesTroca) {
    int wForma = 0;
    if (FDAOEmpresaSQL && FCodEmpLay > 0) {
      if (FDAOEmpresaSQL->IsEmpty() || TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDCODEMP") != FCodEmpLay) {
        TTextoSQL w("Select * from SP_CONSULTAEMPRESAS_SIS(");
        w << GetRefMicro() << "," << FCodEmpLay << ",0)";
        FDAOEmpresaSQL->CommandText(w.Texto());
      }
      wForma = TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDFORMATRIBUTACAO");
    }
    const TTipoLancTroca wTipo = UpperCase(d.ClassName()) == "TOKA_EMP_TC197ENTMGR" ? tltEntradas : tltSaidas;
    TCADPRO_VINCMGR* wProdutos =
        FImportacaoMovPro && FImportacaoMovPro->GetDAOProduto() ? FImportacaoMovPro->GetDAOProduto() : FDAOCAPRO_VINC;
    FDAOAcoesTroca->SetDadosSpedC197(&d, FDaoMovPro, FDaoItem, wForma, wProdutos,
                                     [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); }, wTipo);
  }
  if (d.GetApenasGerarC195()) {
    d.Cancel();
    return;
  }
  GravaImportacao(d, "bdCHAVESPED", Variant(FChaveSped));
  d.Post();
}

void TImportacaoC197Padrao::PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) {
  if (FImportacaoMovPro) FImportacaoMovPro->PreencheParametroFiltroTroca(prParametro);
}

void TImportacaoC197Padrao::VerificaAliqICMSDuplicadas() {
  if (!FDAOC195 || !FDAOC197 || FDAOC195->IsEmpty()) return;
  Toka_emp_tc197PadraoMGR& d = *FDAOC197;
  const int wEmp = TDAOFactory::CampoInteiro(FDAOC195, "BDCODEMP");
  const int wChave = TDAOFactory::CampoInteiro(FDAOC195, "BDCHAVE");
  const bool wSaida = d.ClassNameIs("Toka_emp_tc197saiMGR");
  const bool wBulk = d.GetHugeFileForTpIntegracao();
  // One read of the entry's rows (the automatic ones of origin 142 are left as they are): the
  // groups are made of, and the deletion removes, exactly the same rows.
  struct TLinha {
    int RecNo;
    int OrdemObs;
    Currency Aliquota;
    int CodProd;
  };
  std::vector<TLinha> wLinhas;
  for (int r = 1; r <= d.RecordCount(); ++r) {
    d.SetRecNo(r);
    if (TDAOFactory::CampoInteiro(&d, "BDCODEMP") != wEmp || TDAOFactory::CampoInteiro(&d, "BDCHAVE") != wChave) continue;
    if (TDAOFactory::CampoInteiro(&d, "BDCODTIPO") == cTipoAjusteAutomatico) continue;
    wLinhas.push_back({r, TDAOFactory::CampoInteiro(&d, "BDORDEMOBS"), MoedaC197(d, "BDALIQICMS"),
                       TDAOFactory::CampoInteiro(&d, "BDCODPROD")});
  }
  if (wLinhas.empty()) return;
  std::stable_sort(wLinhas.begin(), wLinhas.end(), [](const TLinha& a, const TLinha& b) {
    if (a.OrdemObs != b.OrdemObs) return a.OrdemObs < b.OrdemObs;
    if (a.Aliquota != b.Aliquota) return a.Aliquota < b.Aliquota;
    return a.CodProd < b.CodProd;
  });
  std::map<std::string, TEstruturaC197> wGrupos;
  for (const TLinha& l : wLinhas) {
    d.SetRecNo(l.RecNo);
    const std::string wAgrupa = TextoImportacao(d, "BDAGRUPPROD");
    const bool wGrupoProd = wAgrupa.empty() || SameText(wAgrupa, "TRUE");
    const std::string wBase = IntToStr(wEmp) + "." + IntToStr(wChave) + "." + IntToStr(l.OrdemObs) + "." + l.Aliquota.ToFixed(4);
    std::string wChaveGrupo = wBase;
    if (wGrupoProd) {
      const std::string wVinc = TextoImportacao(d, "BDORDVINCPRO");
      wChaveGrupo += "." + (!wVinc.empty() ? wVinc : TextoImportacao(d, "BDCODSAIDA") + "." + TextoImportacao(d, "BDCODAJU"));
    }
    auto [it, wNovo] = wGrupos.try_emplace(wChaveGrupo);
    TEstruturaC197& g = it->second;
    if (wNovo) {
      g.CodEmp = wEmp;
      g.Chave = wChave;
      g.OrdemObs = l.OrdemObs;
      g.OrdemOutObr = TDAOFactory::CampoInteiro(&d, "BDORDEMOUTOBR");
      g.CodTer = InteiroImportacao(d, "BDCODTER");
      g.NomeTer = TextoImportacao(d, "BDNOMETER");
      g.CNPJTer = TextoImportacao(d, "BDCNPJTER");
      g.Beneficio = TextoImportacao(d, "BDBENEFICIO");
      g.CodProd = wGrupoProd && l.CodProd > 0 ? l.CodProd : 0;
      g.CodAju = std::max(0, TDAOFactory::CampoInteiro(&d, "BDCODAJU"));
      g.DescCompl = TextoImportacao(d, "BDDESCCOMPL");
      g.Aliquota = l.Aliquota;
      if (wGrupoProd) {
        g.AltCodProd = StrToIntDef(TextoImportacao(d, "bdALTCODPROD"), 0);
        g.DescProd = TextoImportacao(d, "bdDESCPROD");
        g.CodProdVinc = InteiroImportacao(d, "bdCODPRODVINC");
        g.CodProdArq = TextoImportacao(d, wSaida ? "BDCODSAIDA" : "bdCODPRODARQ");
      } else if (FDAOVINCC197 && (!FDaoMovPro || FDaoMovPro->GetParent()) && d.FindField("BDORDEMPRO") &&
                 d.FindField("BDORDEM") && !d.FieldByName("BDORDEMPRO").IsNull() && !d.FieldByName("BDORDEM").IsNull()) {
        FDAOVINCC197->Append();
        FDAOVINCC197->SetSESSAO(FDAOVINCC197->GetSessaoImp());
        for (const char* c : {"BDCODEMP", "BDCHAVE", "BDORDEMOBS", "BDORDEMOUTOBR", "BDORDEM", "BDORDEMPRO"})
          FDAOVINCC197->FieldByName(c).SetAsInteger(TDAOFactory::CampoInteiro(&d, c));
        FDAOVINCC197->Post();
      }
    }
    g.Base += MoedaC197(d, "BDBICMS");
    g.ICMS += MoedaC197(d, "BDVLRICMS");
    g.Outros += MoedaC197(d, "BDOUTVLR");
  }
  // The rows read are deleted (highest record first, so the numbers of the others stay).
  std::vector<int> wRecNos;
  for (const TLinha& l : wLinhas) wRecNos.push_back(l.RecNo);
  std::sort(wRecNos.rbegin(), wRecNos.rend());
  for (int r : wRecNos) {
    d.SetRecNo(r);
    d.Delete();
  }
  for (const auto& [k, g] : wGrupos) {
    d.Append();
    if (wBulk) d.SetSESSAO(d.GetSessaoImp());
    d.FieldByName("BDCODEMP").SetAsInteger(g.CodEmp);
    d.FieldByName("BDCHAVE").SetAsInteger(g.Chave);
    d.FieldByName("BDORDEMOBS").SetAsInteger(g.OrdemObs);
    d.FieldByName("BDORDEMOUTOBR").SetAsInteger(g.OrdemOutObr);
    if (g.CodProd > 0) d.FieldByName("BDCODPROD").SetAsInteger(g.CodProd);
    GravaImportacao(d, wSaida ? "BDCODSAIDA" : "bdCODPRODARQ", Variant(g.CodProdArq));
    GravaImportacao(d, "bdALTCODPROD", Variant(g.AltCodProd));
    GravaImportacao(d, "bdDESCPROD", Variant(g.DescProd));
    GravaImportacao(d, "bdCODPRODVINC", Variant(g.CodProdVinc));
    if (g.CodAju > 0) d.FieldByName("BDCODAJU").SetAsInteger(g.CodAju);
    d.FieldByName("BDDESCCOMPL").SetAsString(g.DescCompl);
    d.FieldByName("BDBICMS").SetAsCurrency(g.Base);
    d.FieldByName("BDALIQICMS").SetAsCurrency(g.Aliquota);
    d.FieldByName("BDVLRICMS").SetAsCurrency(g.ICMS);
    d.FieldByName("BDOUTVLR").SetAsCurrency(g.Outros);
    d.FieldByName("BDORIGEMPROD").SetAsInteger(FOrigemProduto);
    GravaImportacao(d, "BDORDVINCPRO", Variant(++FOrdVincProC197));
    GravaImportacao(d, "BDCODTER", Variant(g.CodTer));
    GravaImportacao(d, "BDNOMETER", Variant(g.NomeTer));
    GravaImportacao(d, "BDCNPJTER", Variant(g.CNPJTer));
    if (!g.Beneficio.empty()) d.FieldByName("BDBENEFICIO").SetAsString(g.Beneficio);
    d.Post();
  }
}

}  // namespace escrita
