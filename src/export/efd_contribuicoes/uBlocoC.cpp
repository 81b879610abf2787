// The block C writer: the walk of the goods documents and the establishments of C010.

#include "export/efd_contribuicoes/uBlocoC.h"

#include <set>

#include "core/uClasses_YK.h"
#include "export/efd_contribuicoes/uBloco0.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uDaoLanBlocoC.h"
#include "export/efd_contribuicoes/uListaObjetos.h"
#include "export/efd_contribuicoes/uRegistrosBlocoC.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBlocoC_ {

// A document walked, as its establishment records it.
class TDocumentoC100 : public TObject {};

std::string Texto(TDAOFactory& d, const char* prCampo) {
  TField* f = d.FindField(prCampo);
  return f ? f->AsString() : std::string();
}

int Inteiro(TDAOFactory& d, const char* prCampo) {
  TField* f = d.FindField(prCampo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

}  // namespace uBlocoC_

TBlocoC::TBlocoC(TComponent* AOwner, TDaoAgregado* prDaoAgregado)
    : TBlocoPadrao(AOwner, prDaoAgregado), FBlocoC_RegC010(std::make_unique<TListaObjetos>()) {}

TBlocoC::~TBlocoC() = default;

void TBlocoC::LimpaColecao() {
  FBlocoC_RegC010 = std::make_unique<TListaObjetos>();
  FEmpresa = FChave = 0;
}

TBlocoC_RegC010* TBlocoC::GetIndiceC010(const std::string& prCNPJ, int prCodEmp) {
  const std::string wCNPJ = TString_KVT::GetTiraTodosSinais(prCNPJ);
  const int i = FBlocoC_RegC010->IndexOf(wCNPJ);
  if (i >= 0) return FBlocoC_RegC010->Objeto<TBlocoC_RegC010>(i);
  auto w = std::make_unique<TBlocoC_RegC010>();
  w->CNPJ = wCNPJ;
  if (prCodEmp >= 0) w->CodEmp = prCodEmp;
  TBlocoC_RegC010* wPtr = w.get();
  FBlocoC_RegC010->AddObject(wCNPJ, std::move(w));
  return wPtr;
}

void TBlocoC::Informa(const std::string& prTexto, const std::string& prTitulo) {
  if (TInconsistencias_KVT* wLista = Inconsistencias()) wLista->Add_Informativo(prTexto, prTitulo, true);
}

// The access key of a document that is not cancelled, against its participant (issued by it) or the
// company (own issue). The emission period is the year and month of the issue date (YYMM).
void TBlocoC::ConfereChave(TDAOFactory& d, const std::string& prTipo, const std::string& prChave) {
  namespace n = uBlocoC_;
  const std::string wChaveNFe = Trim(TString_KVT::GetTiraTodosSinais(n::Texto(d, "BDCHAVENFE")));
  const std::string wInicio = "Lançamento de " + prTipo + " chave: " + prChave + " - ";
  if (wChaveNFe.empty()) {
    Informa(wInicio + "Não possui número de chave NF-e informado.", "Registro C100 - Nota fiscal");
    return;
  }
  const int wEmitente = n::Inteiro(d, "BDEMITENTE");
  if (d.FindField("BDEMITENTE") == nullptr || d.FN("BDEMITENTE").IsNull() || (wEmitente != 0 && wEmitente != 1))
    return;
  std::string wUF, wCNPJ;
  if (wEmitente == 1) {
    wUF = n::Texto(d, "BDSIGLAUF");
    wCNPJ = TString_KVT::GetTiraTodosSinais(n::Texto(d, "BDCGCTER"));
  } else if (FDaoAgregado->FDAOEmpresa && FDaoAgregado->FDAOEmpresa->SearchKey("BDCODEMP", {Variant(FEmpresa)})) {
    wUF = n::Texto(*FDaoAgregado->FDAOEmpresa, "BDSIGLAUF");
    wCNPJ = TString_KVT::GetTiraTodosSinais(n::Texto(*FDaoAgregado->FDAOEmpresa, "BDCNPJEMP"));
  }
  std::string wPeriodo;
  if (!d.FN("BDDATAEMISSAO").IsNull()) {
    const TDateTime wData = d.FN("BDDATAEMISSAO").AsDateTime();
    wPeriodo = FormatDateTime("yymm", wData);
  }
  const std::string wMsg = TChaveNFE::IsChaveNFEValida(wChaveNFe, wUF, wPeriodo, wCNPJ, n::Texto(d, "BDMODELO"),
                                                       n::Texto(d, "BDSERIE"), n::Texto(d, "BDNUMDOCINI"));
  if (!wMsg.empty()) Informa(wInicio + wMsg + ".", "Registro C100 - Nota fiscal");
}

void TBlocoC::SetDadosC100(bool /*prExportaC175*/) {
  namespace n = uBlocoC_;
  TDAOFactory& d = *FDaoAgregado->FDaoLanBlocoCPadrao;
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  const int wOper = n::Inteiro(d, "BDIND_OPER");
  const bool wSoComValores = FDaoAgregado->GetExportaNFComVal(wOper);
  if (wSoComValores && d.FN("BDVLRTOTPISPROD").AsCurrency() + d.FN("BDVLRTOTCOFINSPROD").AsCurrency() == Currency())
    return;
  FEmpresa = d.FN("BDCODEMP").AsInteger();
  FChave = d.FN("BDCHAVE").AsInteger();
  const std::string wTipo = wOper == 0 ? "entrada" : "saída";
  const std::string wChave = Trim(d.FN("BDCHAVE").AsString());
  const bool wCancelada = TVerificaoNotasCanceladas::IsCancelada(n::Inteiro(d, "BDCODSITNF"));
  if (!wSoComValores && !wCancelada && n::Inteiro(d, "BDQTDEPROD") == 0)
    Informa("Lançamento de " + wTipo + " chave: " + wChave + " - Sem produtos lançados.", "Registro C100 - Nota fiscal");

  TBlocoC_RegC010* wEstab = GetIndiceC010(n::Texto(d, "BDCNPJEMP"), -1);
  wEstab->Reg_C100.AddObject(IntToStr(FEmpresa) + "|" + IntToStr(FChave), std::make_unique<n::TDocumentoC100>());

  const int wModelo = n::Inteiro(d, "BDMODELO");
  if (!wCancelada && (wModelo == 55 || wModelo == 57 || wModelo == 63 || wModelo == 67)) ConfereChave(d, wTipo, wChave);

  if (wBloco0)
    wBloco0->SetSearchParticipante(FEmpresa, d, FDaoAgregado->GetCidadeIBGE(n::Inteiro(d, "BDCODCID"), false));
  if (wCancelada) return;

  // Complementary texts of the document (0450), each once.
  TDaoLanBlocoC* wDoc = dynamic_cast<TDaoLanBlocoC*>(&d);
  if (wBloco0 && wDoc && wDoc->GetDaoC110() &&
      wDoc->GetDaoC110()->SearchKey("BDCODEMP;BDCHAVE", {Variant(FEmpresa), Variant(FChave)})) {
    TDAOFactory& c = *wDoc->GetDaoC110();
    std::set<std::string> wVistos;
    for (; !c.Eof() && c.FN("BDCODEMP").AsInteger() == FEmpresa && c.FN("BDCHAVE").AsInteger() == FChave; c.Next()) {
      const std::string wCod = c.FN("BDCODINFCOM").AsString();
      if (wVistos.insert(wCod).second)
        wBloco0->SetSearchInfComplementar(FEmpresa, wCod, c.FN("BDDESCINFCOM").AsString());
    }
  }

  // The product lines, row by row, until the next document.
  bool wPrimeira = true;
  int wOrdemAnterior = 0;
  for (; !d.Eof() && d.FN("BDCODEMP").AsInteger() == FEmpresa && d.FN("BDCHAVE").AsInteger() == FChave; d.Next()) {
    TField& wCstPis = d.FN("BDCODCSTPIS");
    TField& wCstCof = d.FN("BDCODCSTCOF");
    if (wCstPis.IsNull() != wCstCof.IsNull() || (!wCstPis.IsNull() && wCstPis.AsInteger() != wCstCof.AsInteger()))
      Informa("Lançamento de " + wTipo + " chave: " + wChave + " - Produtos com CST de PIS diferente da CST de Cofins.",
              "Registro C170 - Item da nota fiscal de " + wTipo);
    FDaoAgregado->FTemProduto = true;
    const int wOrdem = n::Inteiro(d, "BDORDEM");
    if (wBloco0 && (wPrimeira || wOrdem != wOrdemAnterior)) wBloco0->SetSearchCFOP(FEmpresa, n::Inteiro(d, "BDCODNAT"));
    wPrimeira = false;
    wOrdemAnterior = wOrdem;
    if (d.FN("BDORDEMPRO").IsNull()) continue;
    if (wBloco0)
      wBloco0->SetSearchProduto(FEmpresa, n::Inteiro(d, "BDCODPROD"), GetCodProdSaidaSetSearch(d),
                                n::Texto(d, "BDAPEUNIMED"), n::Texto(d, "BDDESCUNIMED"));
    const bool wSaida = wOper == 1;
    fGuardaCODCTA(n::Texto(d, wSaida ? "BDCREDITO" : "BDDEBITO"), n::Texto(d, wSaida ? "BDANOCREDITO" : "BDANODEBITO"),
                  n::Texto(d, "BDCODPLAPADRAO"), n::Texto(d, wSaida ? "BDCREDITOREF" : "BDDEBITOREF"),
                  n::Texto(d, wSaida ? "BDCREDITOPLAPADRAOREF" : "BDDEBITOPLAPADRAOREF"), n::Texto(d, "BDCTALON"),
                  wSaida ? "C170 na saída" : "C170 na entrada", wChave, n::Texto(d, "BDCODCTA"));
  }
}

void TBlocoC::GetRegC010() {
  for (int i = 0; i < FBlocoC_RegC010->Count(); ++i) {
    const TBlocoC_RegC010& e = *FBlocoC_RegC010->Objeto<TBlocoC_RegC010>(i);
    if (!e.TemExternal && e.Reg_C100.Count() == 0 && e.Reg_C380.Count() == 0 && e.Reg_C395.Count() == 0 &&
        e.Reg_C400.Count() == 0 && e.Reg_C500.Count() == 0 && e.Reg_C600.Count() == 0)
      continue;
    AddLinha(*FListaBlocoPrinc, "C010", MontaLinha("C010", {e.CNPJ, "2"}));
    const bool wExterno = e.CodEmp >= 0 && e.TemExternal;
    if (wExterno) GetRegExternal(e.CodEmp, "C100");
    if (wExterno) GetRegExternal(e.CodEmp, "C800");
  }
}

void TBlocoC::GetRegExternal(int prCodEmp, const std::string& prBloco) {
  const std::string wId = IdExecucao();
  if (wId.empty()) return;
  TSQLMGRDoPool q;
  // Read in slices by sequence: the rows of one slice are held at a time.
  constexpr int cPorLeitura = 5000;
  for (int wUltima = 0;;) {
    TTextoSQL w("select first ");
    w << cPorLeitura << " BDSEQ, BDLINHA from TEXPORTACAO_SPED where BDID = ";
    w.Literal(wId);
    w << " and BDCODEMP = " << prCodEmp << " and BDFAMILIA = ";
    w.Literal(prBloco);
    w << " and BDSEQ > " << wUltima << " order by BDSEQ";
    q->CommandText(w.Texto());
    int wLidas = 0;
    for (q->First(); !q->Eof(); q->Next()) {
      ++wLidas;
      wUltima = q->FN("BDSEQ").AsInteger();
      FListaBlocoPrinc->Add(q->FN("BDLINHA").AsString());
    }
    if (wLidas < cPorLeitura) break;
  }
}

}  // namespace escrita::contribuicoes
