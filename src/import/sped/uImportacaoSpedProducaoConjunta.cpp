#include "import/sped/uImportacaoSpedProducaoConjunta.h"

#include "import/sped/uImportacaoSpedMGR.h"
#include "import/stock/uImportacaoBlocoK.h"
#include "import/stock/uImportacaoProducaoConjunta.h"
#include "import/stock/uProducaoConjuntaDBMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoSpedProducaoConjunta_ {

constexpr int cPacoteProducaoConjunta = 2000;

// Sends a header's staged rows and those of its two children.
void EnviaFamilia(TOKA_EMP_TMOVK290_K300MGR* prPai) {
  prPai->CommitRetanning();
  if (auto* f = prPai->GetDaoItemProduzido()) f->CommitRetanning();
  if (auto* f = prPai->GetDaoInsumoConsumido()) f->CommitRetanning();
}

}  // namespace uImportacaoSpedProducaoConjunta_

using namespace uImportacaoSpedProducaoConjunta_;

TImportacaoSpedProducaoConjunta::TImportacaoSpedProducaoConjunta(TImportacaoSpedMGR* prSped,
                                                                 TObjListaDAOConsulta* prListaObjConsulta)
    : TComponent(prSped), FSped(prSped) {
  FImportacaoK290 = new TImportacaoK290(this, prListaObjConsulta);
  FImportacaoK300 = new TImportacaoK300(this, prListaObjConsulta);
}

void TImportacaoSpedProducaoConjunta::Registra() {
  FSped->SetHandlerRegistro("K290", [this] { SetDadosK290(); });
  FSped->SetHandlerRegistro("K291", [this] { SetDadosK291(); });
  FSped->SetHandlerRegistro("K292", [this] { SetDadosK292(); });
  FSped->SetHandlerRegistro("K300", [this] { SetDadosK300(); });
  FSped->SetHandlerRegistro("K301", [this] { SetDadosK301(); });
  FSped->SetHandlerRegistro("K302", [this] { SetDadosK302(); });
}

Currency TImportacaoSpedProducaoConjunta::GetQuantidade(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  Currency w;
  if (t.empty() || (t.find('.') != std::string::npos && t.find(',') == std::string::npos) || !Currency::TryParse(t, w))
    return Currency(-1);
  return w;
}

int TImportacaoSpedProducaoConjunta::RefImportacao() const {
  const TDateTime d = FSped->GetDataIni();
  return YearOf(d) * 100 + MonthOf(d);
}

void TImportacaoSpedProducaoConjunta::SetDadosK290() {
  // A header the company stores already (month, dates and order) is not staged again, nor its
  // items and inputs (stored with it).
  {
    TTextoSQL t("SELECT FIRST 1 1 FROM OKA_EMP_TMOVK290 WHERE BDCODEMP = ");
    t << FSped->GetCodEmp();
    TTextoSQL f(" AND BDREFLAN = ");
    f << RefImportacao();
    CondicaoDataBlocoK(f, "BDDATAINI", TImportacaoSpedMGR::GetDataFormatada(FSped->Campo(2)));
    CondicaoDataBlocoK(f, "BDDATAFIN", TImportacaoSpedMGR::GetDataFormatada(FSped->Campo(3)));
    f << " AND COALESCE(TRIM(BDORDEMPROD), '') = ";
    f.Literal(Trim(FSped->Campo(4)));
    FK290Gravado = FSped->LinhaBlocoKGravada(t, f, true);
    if (FK290Gravado) return;
  }
  TImportacaoK290* r = FImportacaoK290;
  r->InicializaVariaveis();
  r->SetCodEmpLay(FSped->GetCodEmp());
  r->SetDataIniLay(TImportacaoSpedMGR::GetDataFormatada(FSped->Campo(2)));
  r->SetDataFinLay(TImportacaoSpedMGR::GetDataFormatada(FSped->Campo(3)));
  r->SetOrdemProdLay(Trim(FSped->Campo(4)));
  if (r->GetRefLanLay() == -1) r->SetRefLanLay(RefImportacao());
  r->SetRegistro();
  ++FRcK290;
  CheckWriteK290(false);
}

void TImportacaoSpedProducaoConjunta::SetDadosK300() {
  {
    TTextoSQL t("SELECT FIRST 1 1 FROM OKA_EMP_TMOVK300 WHERE BDCODEMP = ");
    t << FSped->GetCodEmp();
    TTextoSQL f(" AND BDREFLAN = ");
    f << RefImportacao();
    CondicaoDataBlocoK(f, "BDDATA", TImportacaoSpedMGR::GetDataFormatada(FSped->Campo(2)));
    FK300Gravado = FSped->LinhaBlocoKGravada(t, f, true);
    if (FK300Gravado) return;
  }
  TImportacaoK300* r = FImportacaoK300;
  r->InicializaVariaveis();
  r->SetCodEmpLay(FSped->GetCodEmp());
  r->SetDataLay(TImportacaoSpedMGR::GetDataFormatada(FSped->Campo(2)));
  if (r->GetRefLanLay() == -1) r->SetRefLanLay(RefImportacao());
  r->SetRegistro();
  ++FRcK300;
  CheckWriteK300(false);
}

void TImportacaoSpedProducaoConjunta::SetDadosFilho(TImportacaoINSUMOK290_K300* prFilho, int prCodEmp, int prChave) {
  prFilho->InicializaVariaveis();
  // A line before any header of its family still belongs to the run's company (the server then
  // reports the missing header).
  prFilho->SetCodEmpLay(prCodEmp >= 0 ? prCodEmp : FSped->GetCodEmp());
  prFilho->SetChaveLay(prChave);
  prFilho->SetCodProdArqLay(TImportacaoSpedMGR::GetCodigoItemArquivo(Trim(FSped->Campo(2))));
  prFilho->SetQtdItemLay(GetQuantidade(FSped->Campo(3)));
  prFilho->SetRegistro();
}

void TImportacaoSpedProducaoConjunta::SetDadosK291() {
  if (FK290Gravado) return;
  SetDadosFilho(FImportacaoK290->GetImportacaoK291(), FImportacaoK290->GetCodEmpLay(), FImportacaoK290->GetChaveLay());
}
void TImportacaoSpedProducaoConjunta::SetDadosK292() {
  if (FK290Gravado) return;
  SetDadosFilho(FImportacaoK290->GetImportacaoK292(), FImportacaoK290->GetCodEmpLay(), FImportacaoK290->GetChaveLay());
}
void TImportacaoSpedProducaoConjunta::SetDadosK301() {
  if (FK300Gravado) return;
  SetDadosFilho(FImportacaoK300->GetImportacaoK301(), FImportacaoK300->GetCodEmpLay(), FImportacaoK300->GetChaveLay());
}
void TImportacaoSpedProducaoConjunta::SetDadosK302() {
  if (FK300Gravado) return;
  SetDadosFilho(FImportacaoK300->GetImportacaoK302(), FImportacaoK300->GetCodEmpLay(), FImportacaoK300->GetChaveLay());
}

void TImportacaoSpedProducaoConjunta::CheckWriteK290(bool prForce) {
  if (!prForce && FRcK290 < cPacoteProducaoConjunta) return;
  FRcK290 = 0;
  EnviaFamilia(FImportacaoK290->GetOKA_EMP_TMOVK290());
}

void TImportacaoSpedProducaoConjunta::CheckWriteK300(bool prForce) {
  if (!prForce && FRcK300 < cPacoteProducaoConjunta) return;
  FRcK300 = 0;
  EnviaFamilia(FImportacaoK300->GetOKA_EMP_TMOVK300());
}

}  // namespace escrita
