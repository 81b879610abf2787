// Block D of the EFD ICMS/IPI file.

#include "export/sped_fiscal/uBlocoD.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uPercorreChave.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uBlocoD_ {

std::string ValorD(TField& prCampo) { return FormatFloat("#0.00", prCampo.AsFloat()); }
std::string DataD(TField& prCampo) {
  return prCampo.IsNull() ? std::string() : FormatDateTime("ddmmyyyy", prCampo.AsDateTime());
}
std::string LinhaD(const std::string& prReg, const std::vector<std::string>& prCampos) {
  std::string w = "|" + prReg + "|";
  for (const std::string& c : prCampos) w += c + "|";
  return w;
}

}  // namespace uBlocoD_

using namespace uBlocoD_;

TBlocoD::TBlocoD(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao)
    : TBlocoPadrao(AOwner, prContaReg, prCodigos, prValidarExportacao) {}

void TBlocoD::GetREGD001(TDaoAgregadoSped* DaoAgSped, int prNumReg) {
  if (FReader) return;
  FDaoPrivado = DaoAgSped;
  AddLinha(FListaBlocoD, LinhaAbertura("D001", prNumReg > 0));
  FReader = true;
}

void TBlocoD::GetREGD990(TStringListWriter& prStr) {
  AddLinha(prStr, LinhaEncerramento("D990", FListaBlocoD.Count() + 1));
}

void TBlocoD::GetREGD600(TDaoAgregadoSped* DaoAgSped) {
  FDaoPrivado = DaoAgSped;
  TDAOFactory* wGrupos = DaoAgSped->GetDAOD600();
  if (!wGrupos || wGrupos->IsEmpty()) return;
  const std::string wPrefixo = DaoAgSped->fInconsistenciaEmpresa();
  const std::string wTitulo610 = wPrefixo + "Registro D610 - Itens do documento consolidado";
  // The D690 totals of a group by CST, CFOP and rate, in that order.
  struct TTotal690 {
    double Opr = 0, Bc = 0, Icms = 0, BcSt = 0, St = 0;
  };
  for (wGrupos->First(); !wGrupos->Eof(); wGrupos->Next()) {
    double wDesc = 0, wBc = 0, wIcms = 0, wPis = 0, wCofins = 0;
    std::vector<std::string> wSLD610;
    std::map<std::tuple<std::string, std::string, double>, TTotal690> w690;
    std::vector<Variant> wChave;
    for (const char* c : {"BDMODELO", "BDCODIBGE", "BDSERIE", "BDSUBSERIE", "BDCODEXP", "BDDATAEMISSAO"})
      wChave.push_back(wGrupos->FN(c).AsVariant());
    PercorreChave(DaoAgSped->GetDAOD610(), "BDMODELO;BDCODIBGE;BDSERIE;BDSUBSERIE;BDCODEXP;BDDATAEMISSAO", wChave,
                  [&](TDAOFactory& d) {
                    const std::string wSaida = Trim(d.FN("BDCODSAIDA").AsString());
                    const int wProd = d.FN("BDCODPROD").AsInteger();
                    if (wSaida.empty() && wProd == 0) {
                      if (FValidarExportacao && FInconsistencia)
                        FInconsistencia->Add_Informativo("Lançamento de saída chave: " + d.FN("BDCHAVES").AsString() +
                                                             " - sem produtos lançados.",
                                                         wTitulo610, true);
                      return;
                    }
                    FGuardaCodigos->SetSearchPro(wProd, wSaida, std::string());
                    const std::string wClasse = Trim(d.FN("BDCLASSENETEL").AsString());
                    if (FValidarExportacao && wClasse.empty() && FInconsistencia)
                      FInconsistencia->Add_Informativo("Lançamento de saída chave: " + d.FN("BDCHAVES").AsString() +
                                                           " - possui itens sem classificação do item informada.",
                                                       wTitulo610, true);
                    const std::string wUnid = Trim(d.FN("BDAPEUNIMED").AsString());
                    if (!wUnid.empty()) FGuardaCodigos->SetSearchUM(wUnid);
                    const std::string wCst = Trim(d.FN("BDCSTICMS").AsString());
                    const std::string wCfop = d.FN("BDCODNAT").AsString();
                    wSLD610.push_back(LinhaD(
                        "D610", {SetTiraPaip(wClasse), SetTiraPaip(wSaida.empty() ? IntToStr(wProd) : wSaida),
                                 FloatToStr(d.FN("BDQTDITEM").AsFloat()), SetTiraPaip(wUnid),
                                 ValorD(d.FN("BDVLRITEM")), ValorD(d.FN("BDVLRDESC")), wCst, wCfop,
                                 ValorD(d.FN("BDALIQICMS")), ValorD(d.FN("BDBCICMS")), ValorD(d.FN("BDVLRICMS")),
                                 ValorD(d.FN("BDBCST")), ValorD(d.FN("BDVLRST")), "0,00", ValorD(d.FN("BDVLRPRODPIS")),
                                 ValorD(d.FN("BDVLRPRODCOFINS")), ""}));
                    wDesc += d.FN("BDVLRDESC").AsFloat();
                    wBc += d.FN("BDBCICMS").AsFloat();
                    wIcms += d.FN("BDVLRICMS").AsFloat();
                    wPis += d.FN("BDVLRPRODPIS").AsFloat();
                    wCofins += d.FN("BDVLRPRODCOFINS").AsFloat();
                    TTotal690& t = w690[{UpperCase(wCst), UpperCase(wCfop), d.FN("BDALIQICMS").AsFloat()}];
                    t.Opr += d.FN("BDVLRITEM").AsFloat() + d.FN("BDVLRDESPACESSORIA").AsFloat();
                    t.Bc += d.FN("BDBCICMS").AsFloat();
                    t.Icms += d.FN("BDVLRICMS").AsFloat();
                    t.BcSt += d.FN("BDBCST").AsFloat();
                    t.St += d.FN("BDVLRST").AsFloat();
                  });
    const std::string wClasseCons = Trim(wGrupos->FN("BDCODEXP").AsString());
    if (FValidarExportacao && wClasseCons.empty() && FInconsistencia)
      FInconsistencia->Add_Informativo("Lançamento de saída chave: " + wGrupos->FN("BDCHAVES").AsString() +
                                           " - código de classe de consumo não informado.",
                                       wPrefixo + "Registro D600 - Consolidação da prestação de serviços", true);
    const int wMun = wGrupos->FN("BDCODIBGE").AsInteger();
    auto Valor = [](double v) { return FormatFloat("#0.00", v); };
    AddLinha(FListaBlocoD600,
             LinhaD("D600", {PadLeft(IntToStr(wGrupos->FN("BDMODELO").AsInteger()), 2, '0'),
                             wMun > 0 ? IntToStr(wMun) : std::string(),
                             SetTiraPaip(Trim(wGrupos->FN("BDSERIE").AsString())),
                             SetTiraPaip(Trim(wGrupos->FN("BDSUBSERIE").AsString())), SetTiraPaip(wClasseCons),
                             IntToStr(wGrupos->FN("BDQUANTIDADE").AsInteger()), DataD(wGrupos->FN("BDDATAEMISSAO")),
                             ValorD(wGrupos->FN("BDVALORNOTA")), Valor(wDesc), ValorD(wGrupos->FN("BDVLRSER")),
                             ValorD(wGrupos->FN("BDVLRSERNTRIB")), ValorD(wGrupos->FN("BDVLRCOBTERC")),
                             ValorD(wGrupos->FN("BDVLROUTDESP")), Valor(wBc), Valor(wIcms), Valor(wPis),
                             Valor(wCofins)}));
    for (const std::string& l : wSLD610) AddLinha(FListaBlocoD600, l);
    for (const auto& [k, t] : w690)
      AddLinha(FListaBlocoD600, LinhaD("D690", {std::get<0>(k), std::get<1>(k), Valor(std::get<2>(k)), Valor(t.Opr),
                                                Valor(t.Bc), Valor(t.Icms), Valor(t.BcSt), Valor(t.St), "0,00", ""}));
  }
}

void TBlocoD::GetREGD695(TDaoAgregadoSped* DaoAgSped) {
  FDaoPrivado = DaoAgSped;
  TDAOFactory* wGrupos = DaoAgSped->GetDAOD600();
  if (!wGrupos || wGrupos->IsEmpty()) return;
  const std::string wPrefixo = DaoAgSped->fInconsistenciaEmpresa();
  for (wGrupos->First(); !wGrupos->Eof(); wGrupos->Next()) {
    std::string wHash;
    const std::string wNome = getArquivoMestre(*wGrupos, wHash);
    const int wModelo = wGrupos->FN("BDMODELO").AsInteger();
    const std::string wSerie = wGrupos->FN("BDSERIE").AsString();
    AddLinha(FListaBlocoD600,
             LinhaD("D695", {PadLeft(IntToStr(wModelo), 2, '0'), SetTiraPaip(Trim(wSerie)),
                             SetTiraPaip(Trim(wGrupos->FN("BDDOCINI").AsString())),
                             SetTiraPaip(Trim(wGrupos->FN("BDDOCFIM").AsString())), DataD(wGrupos->FN("BDDATAINI")),
                             DataD(wGrupos->FN("BDDATAFIM")), SetTiraPaip(wNome), SetTiraPaip(wHash)}));
    PercorreChave(DaoAgSped->GetDAOD610(), "BDMODELO;BDSERIE", {Variant(wModelo), Variant(wSerie)},
                  [&](TDAOFactory& d) {
                    const std::string wCst = Trim(d.FN("BDCSTICMS").AsString());
                    if (FValidarExportacao && wCst.empty() && FInconsistencia)
                      FInconsistencia->Add_Informativo(
                          "Lançamento de saída chave: " + d.FN("BDCHAVES").AsString() +
                              " - possui produtos sem CST de ICMS informada.",
                          wPrefixo + "Registro D696 - Registro analítico dos documentos", true);
                    AddLinha(FListaBlocoD600,
                             LinhaD("D696", {wCst, d.FN("BDCODNAT").AsString(), ValorD(d.FN("BDALIQICMS")),
                                             ValorD(d.FN("BDVLRITEM")), ValorD(d.FN("BDBCICMS")),
                                             ValorD(d.FN("BDVLRICMS")), ValorD(d.FN("BDBCST")),
                                             ValorD(d.FN("BDVLRST")), "0,00", ""}));
                  });
  }
}

std::string TBlocoD::getArquivoMestre(TDAOFactory& prGrupo, std::string& prHash) {
  prHash.clear();
  const std::string wModeloSerie =
      PadLeft(IntToStr(prGrupo.FN("BDMODELO").AsInteger()), 2, '0') + Trim(prGrupo.FN("BDSERIE").AsString());
  TTextoSQL w("SELECT BDNOMEARQ, BDHASH FROM OKA_EMP_TDADOSD695 WHERE BDCODEMP = ");
  w << FDaoPrivado->GetCodEmp() << " AND BDREFERENCIA = " << DateToRef(prGrupo.FN("BDDATAINI").AsDateTime())
    << " ORDER BY BDNOMEARQ";
  std::unique_ptr<TDAOFactory> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->CommandText(w.Texto());
  // Only the file of the group's model and series names it: a month whose delivery has none (or no
  // delivery at all) leaves name and hash empty and says so.
  for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) {
    const std::string wNome = Trim(wSQL->FN("BDNOMEARQ").AsString());
    if (Trim(Copy(wNome, 17, 5)) == wModeloSerie) {
      prHash = Trim(wSQL->FN("BDHASH").AsString());
      return wNome;
    }
  }
  if (FInconsistencia)
    FInconsistencia->Add_Informativo(
        "Não foi realizada exportação do convênio 115, necessária para gerar os nome do arquivo mestre e chave de "
        "codificação digital. Exportação no menu \"Integrações/Exportação para sistemas federais/Convênio ICMS "
        "115/03...\"",
        FDaoPrivado->fInconsistenciaEmpresa() +
            "Registro D695 - Consolidação da prestação de serviços – Notas de comunicação/telecomunicação de "
            "entradas/saídas(Convênio ICMS 115/03).",
        true);
  return std::string();
}

}  // namespace escrita
