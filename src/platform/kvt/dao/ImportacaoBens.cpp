#include "platform/kvt/dao/ImportacaoBens.h"

#include <algorithm>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace ImportacaoBens_ {

bool TextoDadoBem(const std::string& prTexto) { return prTexto != "#" && !Trim(prTexto).empty(); }

// Movement kinds of the file that bring an asset in, and those that take it out of the company.
bool AquisicaoBem(const std::string& prTipo) {
  return prTipo == "SI" || prTipo == "IM" || prTipo == "IA" || prTipo == "CI" || prTipo == "MC";
}
bool BaixaBem(const std::string& prTipo) { return prTipo == "AT" || prTipo == "PE" || prTipo == "OT"; }

int InteiroOuZeroBem(const Variant& v) { return v.IsNull() ? 0 : v.AsInteger(); }

}  // namespace ImportacaoBens_

using namespace ImportacaoBens_;

void TImportacaoBens::InicializaVariaveis() {
  FCodEmpLay = FCodPlaPadraoLay = FCodCentroLay = FCodIndLay = FTipoBemLay = FVidaUtilLay = FAltCodTerLay = FNrDocBem =
      FNrOrdBem = -1;
  FCodIndiviBemLay = FNomBemLay = FCodOrigBemStrLay = FContaLay = FCentroCustoLay = FFuncionalidadeLay = FTipoMovLay =
      FDataFinalImportacao = FParticipanteLay = FNumDocArrec = "#";
  FValICMSBem = FVlrICMSST = FVlrICMSFrete = FVlrICMSDifAliq = Currency(-1);
  FDatOriAquiBemLay = TDateTime(-1.0);
  FBemMovimento = 0;
  FMovimentoNovo = FBaixaTratada = FAvisouMovimento = false;
}

void TImportacaoBens::Atencao(const std::string& prMensagem) {
  if (FInconsistencias) FInconsistencias->Add_Atencao(prMensagem);
}

int TImportacaoBens::BuscaBem(const std::string& prCodigo, bool prPeloNome, const std::string& prNome, bool& prNovo) {
  prNovo = false;
  const std::string c = Trim(prCodigo);
  if (c.empty() || c == "#") return 0;
  if (const auto i = FBens.find(c); i != FBens.end()) {
    prNovo = i->second.FNovo;
    return i->second.FCodBem;
  }
  TConexaoBanco& b = FDAOBem->Conexao();
  TTextoSQL w("SELECT FIRST 1 BDCODBEM FROM EMPRESAS_TBEM WHERE BDCODEMP = ");
  w << FEmpresa << " AND BDCODINDIVIBEM = ";
  w.Literal(c);
  w << " ORDER BY BDCODBEM";
  int wCod = InteiroOuZeroBem(b.ValorSQL(w.Texto()));
  // An asset the company's own files wrote: its register code is the file's code. Without a file
  // code of its own it is the same asset only under the same name (a movement names none).
  int wNumero = 0;
  if (wCod == 0 && TryStrToInt(c, wNumero) && wNumero > 0) {
    TTextoSQL n("SELECT BDCODBEM, BDNOMBEM FROM EMPRESAS_TBEM WHERE BDCODEMP = ");
    n << FEmpresa << " AND BDCODBEM = " << wNumero << " AND BDCODINDIVIBEM IS NULL";
    for (const auto& l : b.ConsultaSQL(n.Texto()))
      if (!prPeloNome || AnsiUpperCase(Trim(l[1].AsStringDef())) == AnsiUpperCase(Trim(prNome))) wCod = l[0].AsInteger();
  }
  if (wCod > 0) FBens[c] = TBemArquivo{wCod, false, {}};
  return wCod;
}

void TImportacaoBens::UsaEmpresa(int prEmpresa) {
  // The file codes are the company's: another company starts afresh.
  if (prEmpresa == FEmpresa) return;
  FEmpresa = prEmpresa;
  FBens.clear();
  FUltimoCodigo = 0;
}

int TImportacaoBens::ProximoCodigo() {
  if (FUltimoCodigo == 0) {
    TTextoSQL w("SELECT MAX(BDCODBEM) FROM EMPRESAS_TBEM WHERE BDCODEMP = ");
    w << FEmpresa;
    FUltimoCodigo = InteiroOuZeroBem(FDAOBem->Conexao().ValorSQL(w.Texto()));
  }
  for (FDAOBem->First(); !FDAOBem->Eof(); FDAOBem->Next())
    if (TDAOFactory::CampoInteiro(FDAOBem, "BDCODEMP") == FEmpresa)
      FUltimoCodigo = std::max(FUltimoCodigo, TDAOFactory::CampoInteiro(FDAOBem, "BDCODBEM"));
  return ++FUltimoCodigo;
}

bool TImportacaoBens::PosicionaBemNovo(int prCodBem) {
  return FDAOBem->SearchKey("BDCODEMP;BDCODBEM", {Variant(FEmpresa), Variant(prCodBem)});
}

int TImportacaoBens::SetRegistro(bool /*prAtualizaExistente*/) {
  if (!FDAOBem || FCodEmpLay <= 0 || !TextoDadoBem(FCodIndiviBemLay)) return 0;
  UsaEmpresa(FCodEmpLay);
  const std::string wCodigo = Trim(FCodIndiviBemLay);
  bool wNovo = false;
  int wCod = BuscaBem(wCodigo, true, FNomBemLay, wNovo);
  TDAOFactory& B = *FDAOBem;
  if (wCod > 0 && !wNovo) {
    if (FInconsistencias)
      FInconsistencias->Add_Informativo("Registro 0300 bem \"" + wCodigo +
                                        "\": bem já existente na base, não será importado novamente.");
    return wCod;
  }
  if (wCod > 0) {
    // Written before in this import (a component needs no use): its use now.
    if (!PosicionaBemNovo(wCod)) return wCod;
    B.Edit();
  } else {
    wCod = ProximoCodigo();
    B.Append();
    B.FN("BDCODEMP").SetAsInteger(FCodEmpLay);
    B.FN("BDCODBEM").SetAsInteger(wCod);
    B.FN("BDCODINDIVIBEM").SetAsString(wCodigo);
    B.FN("BDTIPOBEM").SetAsInteger(FTipoBemLay == 2 ? 1 : 0);
    if (TextoDadoBem(FNomBemLay)) B.FN("BDNOMBEM").SetAsString(Trim(FNomBemLay).substr(0, 255));
    // The account in the company's chart: by its long code, else by its code.
    if (FCodPlaPadraoLay > 0 && TextoDadoBem(FContaLay)) {
      B.FN("BDCODPLAPADRAO").SetAsInteger(FCodPlaPadraoLay);
      TTextoSQL c("SELECT FIRST 1 BDCODTPLA FROM PLANOS_TPLA WHERE BDCODPLAPADRAO = ");
      c << FCodPlaPadraoLay << " AND TRIM(BDCTALON) = ";
      c.Literal(Trim(FContaLay));
      c << " ORDER BY BDCODTPLA";
      int wConta = InteiroOuZeroBem(B.Conexao().ValorSQL(c.Texto()));
      int wNumero = 0;
      if (wConta == 0 && TryStrToInt(Trim(FContaLay), wNumero) && wNumero > 0) {
        TTextoSQL n("SELECT BDCODTPLA FROM PLANOS_TPLA WHERE BDCODPLAPADRAO = ");
        n << FCodPlaPadraoLay << " AND BDCODTPLA = " << wNumero;
        wConta = InteiroOuZeroBem(B.Conexao().ValorSQL(n.Texto()));
      }
      if (wConta > 0) B.FN("BDCODTPLA").SetAsInteger(wConta);
      else
        Atencao("Registro 0300 bem \"" + wCodigo + "\": conta \"" + Trim(FContaLay) +
                "\" não encontrada no plano de contas da empresa, o bem será importado sem conta.");
    }
    FBens[wCodigo] = TBemArquivo{wCod, true, TextoDadoBem(FCodOrigBemStrLay) ? Trim(FCodOrigBemStrLay) : std::string()};
  }
  // The use: a cost centre of the company's plan, else the kind of area of the file.
  if (TextoDadoBem(FCentroCustoLay)) {
    int wCC = 0;
    const bool wNumerico = TryStrToInt(Trim(FCentroCustoLay), wCC);
    bool wDoPlano = false;
    if (wNumerico && FCodCentroLay > 0) {
      TTextoSQL c("SELECT COUNT(*) FROM CENTROS_TPCC WHERE BDCODCENTRO = ");
      c << FCodCentroLay << " AND BDCODTPCC = " << wCC;
      wDoPlano = InteiroOuZeroBem(B.Conexao().ValorSQL(c.Texto())) > 0;
    }
    if (wDoPlano) {
      B.FN("BDCODCENTRO").SetAsInteger(FCodCentroLay);
      B.FN("BDCODTPCC").SetAsInteger(wCC);
    } else if (wNumerico && wCC >= 1) {
      B.FN("BDCODCCSPED").SetAsInteger(wCC - 1);
    }
  }
  if (TextoDadoBem(FFuncionalidadeLay)) B.FN("BDFUNCIONALIDADE").SetAsString(Trim(FFuncionalidadeLay).substr(0, 255));
  if (FVidaUtilLay >= 0) B.FN("BDVIDAUTIL").SetAsInteger(FVidaUtilLay);
  B.Post();
  return wCod;
}

void TImportacaoBens::SetRegistroAgg() {
  if (!FDAOBem || FCodEmpLay <= 0 || !TextoDadoBem(FCodIndiviBemLay)) return;
  UsaEmpresa(FCodEmpLay);
  const std::string wCodigo = Trim(FCodIndiviBemLay);
  if (FBemMovimento == 0) {
    if (FAvisouMovimento) return;
    FBemMovimento = BuscaBem(wCodigo, false, std::string(), FMovimentoNovo);
    if (FBemMovimento == 0) {
      FAvisouMovimento = true;
      Atencao("Registro G125 bem \"" + wCodigo +
              "\": bem não encontrado no arquivo (registro 0300) nem na base, o movimento não será importado.");
      return;
    }
  }
  const std::string wTipo = UpperCase(Trim(FTipoMovLay));
  if (BaixaBem(wTipo)) {
    if (FBaixaTratada || !FDAOBaixa) return;
    FBaixaTratada = true;
    TDateTime wData;
    if (!TextoDadoBem(FDataFinalImportacao) || !TryStrToDate(Trim(FDataFinalImportacao), wData)) return;
    TDAOFactory& X = *FDAOBaixa;
    // One write-off of an asset per day: stored or written in this import.
    TTextoSQL s("SELECT BDSEQBAI, BDDATBAI FROM EMPRESAS_TBAI WHERE BDCODEMP = ");
    s << FCodEmpLay << " AND BDCODBEM = " << FBemMovimento;
    int wSeq = 0;
    for (const auto& l : X.Conexao().ConsultaSQL(s.Texto())) {
      if (!l[1].IsNull() && static_cast<int>(l[1].AsDateTime().Value) == static_cast<int>(wData.Value)) return;
      wSeq = std::max(wSeq, InteiroOuZeroBem(l[0]));
    }
    for (X.First(); !X.Eof(); X.Next()) {
      if (TDAOFactory::CampoInteiro(&X, "BDCODEMP") != FCodEmpLay ||
          TDAOFactory::CampoInteiro(&X, "BDCODBEM") != FBemMovimento)
        continue;
      if (static_cast<int>(TDAOFactory::CampoData(&X, "BDDATBAI").Value) == static_cast<int>(wData.Value)) return;
      wSeq = std::max(wSeq, TDAOFactory::CampoInteiro(&X, "BDSEQBAI"));
    }
    X.Append();
    X.FN("BDCODEMP").SetAsInteger(FCodEmpLay);
    X.FN("BDCODBEM").SetAsInteger(FBemMovimento);
    X.FN("BDSEQBAI").SetAsInteger(wSeq + 1);
    X.FN("BDDATBAI").SetAsDateTime(wData);
    X.FN("BDCONTABILIZACAO").SetAsInteger(0);
    X.Post();
    return;
  }
  // A stored asset keeps its card: a later month's file only repeats it.
  if (!AquisicaoBem(wTipo) || !FMovimentoNovo || !FDAOBemICMS) return;
  TDAOFactory& I = *FDAOBemICMS;
  if (I.SearchKey("BDCODEMP;BDCODBEM", {Variant(FCodEmpLay), Variant(FBemMovimento)})) {
    I.Edit();
  } else {
    I.Append();
    I.FN("BDCODEMP").SetAsInteger(FCodEmpLay);
    I.FN("BDCODBEM").SetAsInteger(FBemMovimento);
  }
  if (FValICMSBem >= Currency(0)) I.FN("BDVALICMSBEM").SetAsCurrency(FValICMSBem);
  if (FVlrICMSST >= Currency(0)) I.FN("BDVLRICMSST").SetAsCurrency(FVlrICMSST);
  if (FVlrICMSFrete >= Currency(0)) I.FN("BDVLRICMSFRETE").SetAsCurrency(FVlrICMSFrete);
  if (FVlrICMSDifAliq >= Currency(0)) I.FN("BDVLRICMSDIFALIQ").SetAsCurrency(FVlrICMSDifAliq);
  if (FNrDocBem >= 0) I.FN("BDNRDOCBEM").SetAsString(IntToStr(FNrDocBem));
  if (FNrOrdBem >= 0 && I.FN("BDNRORDBEM").IsNull()) I.FN("BDNRORDBEM").SetAsInteger(FNrOrdBem);
  I.Post();
  // The document's date, participant and collection document on the asset.
  const bool wParticipante = TextoDadoBem(FParticipanteLay) && StrToIntDef(Trim(FParticipanteLay), 0) > 0;
  if (FDatOriAquiBemLay.Value <= 0 && !wParticipante && !TextoDadoBem(FNumDocArrec)) return;
  if (!PosicionaBemNovo(FBemMovimento)) return;
  TDAOFactory& B = *FDAOBem;
  B.Edit();
  if (FDatOriAquiBemLay.Value > 0) B.FN("BDDATORIAQUIBEM").SetAsDateTime(FDatOriAquiBemLay);
  if (wParticipante) {
    B.FN("BDCODTER").SetAsInteger(StrToIntDef(Trim(FParticipanteLay), 0));
    B.FN("BDALTCODTER").SetAsInteger(FAltCodTerLay == 1 ? 1 : 0);
  }
  if (TextoDadoBem(FNumDocArrec)) B.FN("BDNUMDOCARREC").SetAsString(Trim(FNumDocArrec).substr(0, 60));
  B.Post();
}

void TImportacaoBens::VinculaCodOrig() {
  if (!FDAOBem) return;
  for (auto& [wCodigo, b] : FBens) {
    if (!b.FNovo || b.FCodOrig.empty()) continue;
    const std::string wOrig = b.FCodOrig;
    b.FCodOrig.clear();
    if (wOrig == wCodigo) continue;
    bool wNovo = false;
    const int wPrincipal = BuscaBem(wOrig, false, std::string(), wNovo);
    if (wPrincipal <= 0) {
      Atencao("Registro 0300 bem \"" + wCodigo + "\": bem principal \"" + wOrig +
              "\" não encontrado no arquivo nem na base, o bem será importado sem ele.");
      continue;
    }
    if (!FDAOBem->SearchKey("BDCODEMP;BDCODBEM", {Variant(FEmpresa), Variant(b.FCodBem)})) continue;
    FDAOBem->Edit();
    FDAOBem->FN("BDCODORIGBEM").SetAsInteger(wPrincipal);
    FDAOBem->Post();
  }
}

}  // namespace escrita
