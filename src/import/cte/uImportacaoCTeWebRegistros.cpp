// The transport data of a CT-e read from the portal page: D100 (and, for exits, D130, D160, D162)
// for a company with an ICMS SPED configuration, else the Sintegra transport data and carried goods
// of exits; NF-e keys of the carried documents queued for the cargo completion.

#include "core/uClasses_YK.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/OKA_EMP_TMOVSAICTR.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "import/cte/uImportacaoCTeWeb.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoMovSaiD110.h"
#include "import/writers/uImportacaoMovSaiD160.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoCTeWebRegistros_ {

// A city of the service's start or end: an IBGE code, or a name with its state.
struct TCidadePaginaCTeWeb {
  int Codigo = 0;
  std::string Nome, UF;
  // A code alone or a name alone is enough; a state by itself is not.
  bool Tem() const { return Codigo > 0 || !Nome.empty(); }
};

// "3550308 - SÃO PAULO - SP" gives the code; the old "SP - SÃO PAULO (SP)" the name and the state.
TCidadePaginaCTeWeb CidadeUFCTeWeb(const std::string& prPrimeiro, const std::string& prSegundo) {
  TCidadePaginaCTeWeb c;
  if (!Trim(prPrimeiro).empty()) {
    // Just the number before the first hyphen is used; a first text without a code is passed over,
    // not taken as a name.
    const size_t h = prPrimeiro.find('-');
    if (h != std::string::npos) {
      const int n = StrToIntDef(Trim(prPrimeiro.substr(0, h)), 0);
      if (n > 0) c.Codigo = n;
    }
    if (c.Codigo > 0) return c;
  }
  if (Trim(prSegundo).empty()) return c;
  std::string t = Trim(prSegundo);
  // With "SP - SÃO PAULO (SP)" the state becomes "SP", the replacement leaves "SP - SÃO PAULO",
  // and the loop keeps what follows the last hyphen, "SÃO PAULO". Without a hyphen there is no
  // state and the whole text is the name.
  if (const size_t h = t.find('-'); h != std::string::npos && !Trim(t.substr(0, h)).empty()) c.UF = Trim(t.substr(0, h));
  if (!c.UF.empty()) t = StringReplace(t, " (" + c.UF + ")", "", {rfReplaceAll});
  for (size_t h = t.find('-'); h != std::string::npos; h = t.find('-')) t = Trim(t.substr(h + 1));
  if (!Trim(t).empty()) c.Nome = Trim(t);
  return c;
}

std::string DigitosCTeWeb(const std::string& t) { return SoNumeros(t); }

}  // namespace uImportacaoCTeWebRegistros_

using namespace uImportacaoCTeWebRegistros_;

// Maps the page's relation to the freight indicator of the D100, whose numbering depends on the
// emission date: a 1 gives 0 up to the cut-off day and 2 after it, a 3 gives 2 and then 1. A text
// without digits, other than "Outros", counts as 0.
int TImportacaoMovEntSaiWebCTeMGR::RetornaIndicesCorretos(const std::string& prRelacao, TDateTime prEmissao) {
  int r = StrToIntDef(DigitosCTeWeb(prRelacao), 0);
  if (r == 0 && Trim(prRelacao) == "Outros") r = 4;
  // Year-month-day texts of equal width sort like the dates themselves; the cut-off day still
  // belongs to the old numbering.
  const bool wAntigo = FormatDateTime("yyyymmdd", prEmissao) <= "20120630";
  switch (r) {
    case 0: return wAntigo ? 1 : 0;
    case 1:
    case 2: return wAntigo ? 0 : 2;
    case 3: return wAntigo ? 2 : 1;
    case 4: return 2;
    default: return r;
  }
}

void TImportacaoMovEntSaiWebCTeMGR::ImportacaoSped() { SetDadosD100(); }

void TImportacaoMovEntSaiWebCTeMGR::ImportacaoSintegra() {
  if (FTipoNFe == tnEntrada) return;
  SetDadosConhecimentoTransporte();
  SetDadosCargaTransportada();
}

// prTipoWriter must match the class of prObj: 0 for D100, 1 for D130, anything else for D160. The
// casts are unchecked, so a mismatch is undefined behaviour. This method just fills fields;
// callers run InicializaVariaveis before it and SetRegistro after it.
void TImportacaoMovEntSaiWebCTeMGR::PreencheCidadeOrigemDestino(TObject* prObj, int prTipoWriter) {
  const TCidadePaginaCTeWeb wOrigem = CidadeUFCTeWeb(Campo("[1] Início Prestação"), Campo("[1] Início da Prestação"));
  // A destination the page does not give stays unset (never the origin again).
  const TCidadePaginaCTeWeb wDestino = CidadeUFCTeWeb(Campo("[1] Fim Prestação"), Campo("[1] Fim da Prestação"));
  auto Preenche = [&](const TCidadePaginaCTeWeb& c, bool prDestino) {
    // With neither code nor name the writer's fields stay untouched. A code takes precedence; name
    // and state are passed when there is none.
    if (!c.Tem()) return;
    if (prTipoWriter == 0) {
      auto* W = static_cast<TImportacaoD100Padrao*>(prObj);
      if (c.Codigo > 0) prDestino ? W->SetCIDDESTIBGELay(c.Codigo) : W->SetCIDORIGEMIBGELay(c.Codigo);
      else if (prDestino) {
        W->SetCIDDESTNOMELay(c.Nome);
        W->SetCIDDESTSIGLAUFLay(c.UF);
      } else {
        W->SetCIDORIGEMNOMELay(c.Nome);
        W->SetCIDORIGEMSIGLAUFLay(c.UF);
      }
    } else if (prTipoWriter == 1) {
      auto* W = static_cast<TImportacaoMovSaiD130*>(prObj);
      if (c.Codigo > 0) prDestino ? W->SetCodCidDestinoLay(c.Codigo) : W->SetCodCidOrigemLay(c.Codigo);
      else if (prDestino) {
        W->SetNomeCidDestinoLay(c.Nome);
        W->SetUFCidDestinoLay(c.UF);
      } else {
        W->SetNomeCidOrigemLay(c.Nome);
        W->SetUFCidOrigemLay(c.UF);
      }
    } else {
      auto* W = static_cast<TImportacaoMovSaiD160*>(prObj);
      if (c.Codigo > 0) prDestino ? W->SetCodCidDestinatarioLay(c.Codigo) : W->SetCodCidRemetenteLay(c.Codigo);
      else if (prDestino) {
        W->SetNomeCidDestinatarioLay(c.Nome);
        W->SetUFCidDestinatarioLay(c.UF);
      } else {
        W->SetNomeCidRemetenteLay(c.Nome);
        W->SetUFCidRemetenteLay(c.UF);
      }
    }
  };
  Preenche(wOrigem, false);
  Preenche(wDestino, true);
}

void TImportacaoMovEntSaiWebCTeMGR::SetDadosD100() {
  const bool wEntrada = FTipoNFe == tnEntrada;
  TImportacaoD100Padrao* W = wEntrada ? static_cast<TImportacaoD100Padrao*>(FImportacaoD100Ent)
                                      : static_cast<TImportacaoD100Padrao*>(FImportacaoD100Sai);
  // For an exit, returning here also skips D130 and D160, since they are called at the end of this
  // method.
  if (!W || FChaveNota <= 0) return;
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(FChaveNota);
  const std::string wFinalidade = DigitosCTeWeb(Campo("[1] Finalidade"));
  if (!wFinalidade.empty()) W->SetTipoCTeLay(StrToIntDef(wFinalidade, 0));
  const TDateTime wEmissao = DataEmissao();
  W->SetIndFreteLay(RetornaIndicesCorretos(Campo("[3] Relação com a carga"), wEmissao));
  W->SetDataEmi(wEmissao);
  W->SetCodNatFreteLay("0");
  PreencheCidadeOrigemDestino(W, 0);
  if (wEntrada) {
    static_cast<TImportacaoD100Ent*>(W)->SetRegistro();
    return;
  }
  static_cast<TImportacaoD100Sai*>(W)->SetRegistro();
  SetDadosD130();
  SetDadosD160();
}

// Sums the page's freight components into five amounts and writes them as one row: freight 100,
// toll 20 and another charge of 5 give a total of 125. Nothing is written when FSaidaExistia is
// set.
void TImportacaoMovEntSaiWebCTeMGR::SetDadosD130() {
  TImportacaoMovSaiD130* W = FImportacaoD130Sai;
  if (!W || FChaveNota <= 0 || FSaidaExistia) return;
  Currency wLiq, wDesp, wPed, wSec, wOut;
  bool wSemLinha = false;
  // A row number is looked up in tab 7 and then in tab 6, and the first number found in neither
  // ends the list. If that is already row 1, the plain "Nome" of tab 6 is taken as a single
  // component.
  for (int i = 1;; ++i) {
    int wAba = 7;
    std::string wNome = CampoLinha(7, "Nome", i);
    if (wNome.empty()) {
      wAba = 6;
      wNome = CampoLinha(6, "Nome", i);
    }
    if (wNome.empty() && i == 1) {
      wNome = CampoAba(6, "Nome");
      wSemLinha = !wNome.empty();
    }
    if (wNome.empty()) break;
    // Without row numbers the tab's "Valor" is the component's, not the first label holding it
    // ("Valor do ICMS" comes before it).
    const Currency v = ValorPagina(wSemLinha ? FSLRetorno.GetCampoRotulo(TListaPaginaCTe::GetAbaType_for_Nr(wAba) + "Valor")
                                             : CampoLinha(wAba, "Valor", i));
    const std::string n = AnsiUpperCase(wNome);
    // The order of the tests decides for names that match twice: "DESPESA DE FRETE" goes to wDesp
    // because DESP is tested before FRETE. What matches nothing goes to wOut, so the total still
    // includes it.
    if (n.find("DESP") != std::string::npos) wDesp = wDesp + v;
    else if (n.find("FRETE") != std::string::npos) wLiq = wLiq + v;
    else if (n.find("PEDAGIO") != std::string::npos || n.find("PEDÁGIO") != std::string::npos) wPed = wPed + v;
    else if (n.find("SECCAT") != std::string::npos || n.find("SEC/CAT") != std::string::npos) wSec = wSec + v;
    else wOut = wOut + v;
    if (wSemLinha) break;
  }
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->Setordem(1);
  W->SetChaveLay(FChaveNota);
  W->SetIndFreteRedLay(0);
  W->SetVlrLiqFreteLay(wLiq);
  W->SetVlrDespachoLay(wDesp);
  W->SetVlrPedagioLay(wPed);
  W->SetVlrSECCAT_Lay(wSec);
  W->SetVlrOutValLay(wOut);
  W->SetVlrTotalFreteLay(wLiq + wDesp + wPed + wSec + wOut);
  PreencheCidadeOrigemDestino(W, 1);
  W->SetRegistro();
}

// Writes the sender and receiver of an exit. Their codes come from FRemetente and FDestinatario,
// the other data from the page. CNPJ and name are set just when the page gives them, while a blank
// state registration becomes "ISENTO".
void TImportacaoMovEntSaiWebCTeMGR::SetDadosD160() {
  TImportacaoMovSaiD160* W = FImportacaoD160Sai;
  if (!W || FChaveNota <= 0) return;
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(FChaveNota);
  W->SetCodTerRemetenteLay(FRemetente.Codigo);
  W->SetAltCodTerRemetenteLay(FRemetente.AltCodigo);
  if (const std::string c = FSLRetorno.GetCNPJ(tcRemet); !Trim(c).empty()) W->SetCNPJRemetenteLay(c);
  const std::string wIERem = FSLRetorno.GetIETER(4);
  W->SetIETerRemetenteLay(Trim(wIERem).empty() ? "ISENTO" : wIERem);
  if (const std::string n = CampoAba(4, "Nome / Razão Social"); !n.empty()) W->SetNomeTerRemetenteLay(n);
  W->SetCodTerDestinatarioLay(FDestinatario.Codigo);
  W->SetAltCodTerDestinatarioLay(FDestinatario.AltCodigo);
  if (const std::string c = FSLRetorno.GetCNPJ(tcDest); !Trim(c).empty()) W->SetCNPJTerDestinatarioLay(c);
  const std::string wIEDest = FSLRetorno.GetIETER(5);
  W->SetIETerDestinatarioLay(Trim(wIEDest).empty() ? "ISENTO" : wIEDest);
  if (const std::string n = CampoAba(5, "Nome / Razão Social"); !n.empty()) W->SetNomeTerDestinatarioLay(n);
  PreencheCidadeOrigemDestino(W, 2);
  W->SetRegistro();
  // Has to follow SetRegistro: SetDadosD162 asks this writer for its OrdemD160 to tie its rows to
  // the D160 row.
  SetDadosD162();
}

// Adds up the cargo's measures by row until the first blank "Medida". Names without PESO are
// skipped; those with both LIQ and REAL count as net, other weights as gross. "PESO BRUTO" 1000,
// "PESO REAL LIQUIDO" 900 and "LITROS" 50 give net 900 and gross 1000.
void TImportacaoMovEntSaiWebCTeMGR::PesosCarga(Currency& prLiquido, Currency& prBruto) const {
  prLiquido = prBruto = Currency();
  for (int m = 1;; ++m) {
    const std::string wMedida = AnsiUpperCase(CampoLinha(7, "Medida", m));
    if (Trim(wMedida).empty()) break;
    if (wMedida.find("PESO") == std::string::npos) continue;
    const Currency q = ValorPagina(CampoLinha(7, "Quantidade", m));
    if (wMedida.find("LIQ") != std::string::npos && wMedida.find("REAL") != std::string::npos) prLiquido = prLiquido + q;
    else prBruto = prBruto + q;
  }
}

// SetDadosCargaTransportada passes 0 as prOrdemD160, since it writes no D160 row. The record is
// handed over through std::move, so d must not be used after the call.
void TImportacaoMovEntSaiWebCTeMGR::FilaChaveNFe(int prSessao, int prOrdemD160, const std::string& prChave) {
  auto d = std::make_unique<TDadosChavesNFEOutrasInfo>();
  d->SetSessao(prSessao);
  d->SetCodEmp(FCodEmp);
  d->SetChave(FChaveNota);
  d->SetOrdemD160(prOrdemD160);
  // Masked, as the carried-document rows hold it (the completion finds its row by it).
  d->SetChaveNFE(TChaveNFE::GetMask(prChave.substr(0, 44)));
  d->SetChaveCTE(SoNumeros(FChaveNFe_CteAtual));
  FStringListChavesNFECarga->AddDados(std::move(d));
}

// Writes one row per carried document, in one of two ways: by NF-e key when the first key has more
// than 43 digits, otherwise by note number. Without a D160 order above 0 there is no row to hang
// them on, so nothing is written.
void TImportacaoMovEntSaiWebCTeMGR::SetDadosD162() {
  TImportacaoMovSaiD162* W = FImportacaoD162Sai;
  const int wOrdem = FImportacaoD160Sai ? FImportacaoD160Sai->OrdemD160() : 0;
  if (!W || FChaveNota <= 0 || wOrdem <= 0) return;
  // One writer serves all the rows; the reset keeps the fields of one document from reaching the
  // next row.
  auto Inicia = [&]() {
    W->InicializaVariaveis();
    W->SetCodEmpLay(FCodEmp);
    W->SetChaveLay(FChaveNota);
    W->SetOrdemCarTransLay(wOrdem);
  };
  std::string wChave = DigitosCTeWeb(CampoLinha(7, "Chave de Acesso", 1));
  // A single document may stand under the plain label, without a row number. That is why the loop
  // below takes wChave for row 1 instead of looking it up again.
  if (wChave.empty()) wChave = DigitosCTeWeb(CampoAba(7, "Chave de Acesso"));
  Currency wLiq, wBruto;
  if (wChave.size() > 43) {
    int wQtd = 0;
    for (int j = 1; !DigitosCTeWeb(CampoLinha(7, "Chave de Acesso", j)).empty() || (j == 1 && !wChave.empty()); ++j) ++wQtd;
    wQtd = std::max(wQtd, 1);
    // The page's weights are read for the cargo as a whole, so they are given just when there is
    // one document; with more, both stay zero.
    if (wQtd == 1) PesosCarga(wLiq, wBruto);
    const int wSessao = FD162DAO ? FD162DAO->GetSessaoImp() : 0;
    for (int j = 1;; ++j) {
      const std::string k = j == 1 ? wChave : DigitosCTeWeb(CampoLinha(7, "Chave de Acesso", j));
      if (k.empty()) break;
      Inicia();
      W->SetCodDocFisLay("55");
      W->SetChaveNFELay(k.substr(0, 44));
      W->SetPesoLiqLay(wLiq);
      W->SetPesoBrutoLay(wBruto);
      W->SetRegistro();
      FilaChaveNFe(wSessao, wOrdem, k);
    }
    return;
  }
  // j lives outside the loop because its final value is used further down: after two listed notes
  // it is 3, with none it is 1.
  int j = 1;
  for (;; ++j) {
    const std::string n = Trim(CampoLinha(7, "Número", j));
    if (n.empty()) break;
    Inicia();
    W->SetCodDocFisLay("01");
    W->SetNrDocLay(StrToIntDef(DigitosCTeWeb(n), 0));
    W->SetSerieLay(Trim(CampoLinha(7, "Série", j)));
    const Currency v = ValorPagina(CampoLinha(7, "Valor Nota Fiscal", j));
    W->SetVlrDocLay(v);
    W->SetVlrMerLay(v);
    // A text that is not a date gives the zero TDateTime, and the date is then left unset.
    if (const TDateTime d = StrToDateDef(Trim(CampoLinha(7, "Data Emissão", j)).substr(0, 10), TDateTime()); d.Value > 0)
      W->SetDtDocLay(d);
    PesosCarga(wLiq, wBruto);
    W->SetPesoLiqLay(wLiq);
    W->SetPesoBrutoLay(wBruto);
    W->SetRegistro();
  }
  // The extra row depends on the page giving a cargo total; its weights go as zero and its volumes
  // come from "Quantidade".
  if (Trim(CampoAba(7, "Valor Total da Carga")).empty()) return;
  // The note the cargo total names, at the row where the list of notes stopped.
  const std::string wNumero = Trim(CampoLinha(7, "Número NF", j));
  if (wNumero.empty()) return;
  Inicia();
  W->SetCodDocFisLay("01");
  W->SetNrDocLay(StrToIntDef(DigitosCTeWeb(wNumero), 0));
  W->SetSerieLay(Trim(CampoLinha(7, "Série", j)));
  const Currency v = ValorPagina(CampoLinha(7, "Valor da Nota Fiscal", j));
  W->SetVlrDocLay(v);
  W->SetVlrMerLay(v);
  if (const TDateTime d = StrToDateDef(Trim(CampoLinha(7, "Data Emissão", j)).substr(0, 10), TDateTime()); d.Value > 0)
    W->SetDtDocLay(d);
  W->SetPesoBrutoLay(Currency());
  W->SetQtdVolLay(ValorPagina(CampoLinha(7, "Quantidade", j)));
  W->SetPesoLiqLay(Currency());
  W->SetRegistro();
}

// Needs a sender with a CNPJ and does nothing when FSaidaExistia is set. Append opens the record
// and Post stores it, so the fields must be filled between the two.
void TImportacaoMovEntSaiWebCTeMGR::SetDadosConhecimentoTransporte() {
  TDAOFactory* D = FSintegraCTRDAO;
  if (!D || FChaveNota <= 0 || FSaidaExistia || Trim(FRemetente.CNPJ).empty()) return;
  D->Append();
  if (D->GetHugeFileForTpIntegracao() && FLancamentoSaidaDAO) D->SetSESSAO(FLancamentoSaidaDAO->GetSessaoImp());
  D->FN("BDCODEMP").SetAsInteger(FCodEmp);
  D->FN("BDCHAVE").SetAsInteger(FChaveNota);
  D->FN("BDREMETENTE").SetAsInteger(FRemetente.Codigo);
  // FindField gives null when the table lacks the column, so these three fields are filled just
  // where they exist; the others are required.
  if (TField* f = D->FindField("BDALTREMETENTE")) f->SetAsInteger(FRemetente.AltCodigo);
  if (TField* f = D->FindField("BDNOMETER")) f->SetAsString(FRemetente.Nome);
  if (TField* f = D->FindField("BDCNPJ")) f->SetAsString(FRemetente.CNPJ);
  D->FN("BDCIFFOB").SetAsInteger(FCIFFOB);
  D->FN("BDVLRPEDAGIO").SetAsCurrency(GetVlrPedagioCTR(FSLRetorno));
  D->Post();
}

// Works like SetDadosD162, by key or by note number, but ties its rows to the exit itself instead
// of a D160 row and adds no extra row from the cargo total.
void TImportacaoMovEntSaiWebCTeMGR::SetDadosCargaTransportada() {
  TImportacaoMovSaiCarTr* W = FImportacaoCarTrSai;
  if (!W || FChaveNota <= 0) return;
  const int wSessao = FSintegraCarTrDAO ? FSintegraCarTrDAO->GetSessaoImp() : 0;
  auto Inicia = [&]() {
    W->InicializaVariaveis();
    W->SetCodEmpLay(FCodEmp);
    W->SetChaveLay(FChaveNota);
    W->SetCodTerLay(FDestinatario.Codigo);
    W->SetAltCodTerLay(FDestinatario.AltCodigo);
  };
  std::string wChave = DigitosCTeWeb(CampoLinha(7, "Chave de Acesso", 1));
  if (wChave.empty()) wChave = DigitosCTeWeb(CampoAba(7, "Chave de Acesso"));
  Currency wLiq, wBruto;
  PesosCarga(wLiq, wBruto);
  if (wChave.size() > 43) {
    for (int i = 1;; ++i) {
      const std::string k = i == 1 ? wChave : DigitosCTeWeb(CampoLinha(7, "Chave de Acesso", i));
      if (k.empty()) break;
      Inicia();
      if (!FParticipante.CNPJ.empty()) W->SetCNPJTERLay(FParticipante.CNPJ);
      W->SetIETerLay(FParticipante.IE);
      W->SetPesoLiquiLay(wLiq);
      W->SetPesoBrutoLay(wBruto);
      W->SetModelNotaLay(55);
      W->SetChaveNFELay(k.substr(0, 44));
      W->SetRegistro();
      FilaChaveNFe(wSessao, 0, k);
    }
    return;
  }
  // Paper notes: one row per note number of the cargo (they carry no key).
  const TDateTime wEmissao = DataEmissao();
  for (int i = 1;; ++i) {
    const std::string n = Trim(CampoLinha(7, "Número", i));
    if (n.empty()) break;
    const std::string k = DigitosCTeWeb(CampoLinha(7, "Chave de Acesso", i));
    Inicia();
    W->SetModelNotaLay(1);
    if (wEmissao.Value > 0) W->SetDataEmiLay(wEmissao);
    W->SetNrNotaLay(StrToIntDef(DigitosCTeWeb(n), 0));
    W->SetSerieNotaLay(Trim(CampoLinha(7, "Série", i)));
    const Currency v = ValorPagina(CampoLinha(7, "Valor Nota Fiscal", i));
    W->SetValTotLay(v);
    W->SetValMercLay(v);
    if (!k.empty()) W->SetChaveNFELay(k.substr(0, 44));
    // The weight of the cargo goes on the first note, so adding up the rows counts it once: two
    // notes and a net weight of 900 give 900 and 0.
    W->SetPesoLiquiLay(i == 1 ? wLiq : Currency());
    W->SetPesoBrutoLay(i == 1 ? wBruto : Currency());
    W->SetRegistro();
    // A shorter number stays on its row but is not queued for the completion.
    if (k.size() > 43) FilaChaveNFe(wSessao, 0, k);
  }
}

}  // namespace escrita
