#include "entries/installments/uMovParDBMGR.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/uUtil_YK.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Plano_PagamentoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

Currency TMovPar::GetVALORRETFUNRURAL() {
  TField* w = FindField("BDVALORRETFUNRURAL");
  return w ? w->AsCurrency() : Currency();
}

void TMovPar::SetVALORRETFUNRURAL(Currency prValor) {
  if (TField* w = FindField("BDVALORRETFUNRURAL")) w->SetAsCurrency(prValor);
}

TMovParMGR::~TMovParMGR() {
  // Handed references: dropped, never freed.
  FEditTer = nullptr;
  FMOVPARPGTO_MGR = nullptr;
}

bool TMovParMGR::Inicializa() {
  TMovPar::Inicializa();
  FCODEMP_MGR = nullptr;
  FCHAVE_MGR = nullptr;
  FVLRCONTAB_MGR = nullptr;
  FDATABASEVENCTO_MGR = nullptr;
  FNOMEEMPRESA_MGR = nullptr;
  FMOVPARPGTO_MGR = nullptr;
  FNUMDOCINI_MGR.clear();
  FRetPIS = FRetCOFINS = FRetCSLL = FRetIRRF = FRetISSQN = FRetINSS = FRetFUNRURAL = 0;
  FLancBloqExistente = false;
  FEditTer = nullptr;
  FSubstituiDuplicata = false;
  FQtdRegInconsDAOAtu = 0;
  FModRel = -1;
  return true;
}

std::string TMovParMGR::GetNomeProcesso() { return "Duplicata"; }

std::string EstruturaImportacaoParcelas(const std::string& prTabela, bool prNrDocTexto) {
  return "select " + prTabela + ".*, cast(null as integer) as bdCODNAT, cast(null as integer) as bdCODTER, " +
         (prNrDocTexto ? "cast(null as varchar(15))" : "cast(null as integer)") +
         " as bdNRDOC, cast(null as varchar(10)) as bdDATALANC, cast(null as varchar(5)) as BDLANCEXISTE, "
         "cast(null as integer) as BDINCONPAG, cast(null as integer) as BDIDPULVO, "
         "cast(null as integer) as BDINCONSISTENTE from " +
         prTabela + " where bdCODEMP is null";
}


// ---- generation and rebuild ----------------------------------------------------------------------

const std::array<const char*, 7> cImpostosParcela = {"PIS", "COFINS", "CSLL", "IRRF", "ISSQN", "INSS", "FUNRURAL"};

namespace movpar_geracao {

constexpr int cFunrural = 6;

std::string ColunaRet(int prIndice) { return std::string("BDVALORRET") + cImpostosParcela[prIndice]; }

// The company's flag of a tax spread over the installments (false without the column).
bool RetPar(TDAOFactory* prEmpresa, int prIndice) {
  if (!prEmpresa) return false;
  TField* f = prEmpresa->FindField(std::string("BDRETPAR") + cImpostosParcela[prIndice]);
  return f && f->AsBoolean();
}

// Rounded to two places (halves away from zero) on the decimal text of the value.
Currency Arredonda2(double prValor) { return Currency(GetArredonda(prValor, 2)); }

int InteiroVariant(const Variant& prValor, int prPadrao = 0) {
  if (prValor.IsNull()) return prPadrao;
  try {
    return prValor.AsInteger();
  } catch (const Exception&) {
    return prPadrao;
  }
}

// A whole number, blanks around it allowed.
bool TextoInteiro(const std::string& prTexto, int& prValor) { return TryStrToInt(Trim(prTexto), prValor); }

}  // namespace movpar_geracao

std::string TMovParMGR::GetIndexFieldNamesEspecifico() {
  return GetTypePost() == tpMemory ? "BDCODEMP;BDCHAVE;BDORDEMPAR" : "BDCODEMP;BDCHAVE";
}

Currency TMovParMGR::TotalRet(int prIndice) const {
  const double w[7] = {FRetPIS, FRetCOFINS, FRetCSLL, FRetIRRF, FRetISSQN, FRetINSS, FRetFUNRURAL};
  return Currency(w[prIndice]);
}

bool TMovParMGR::LocalizaParcela(int prCodEmp, int prChave, int prOrdem) {
  for (First(); !Eof(); Next())
    if (GetCODEMP() == prCodEmp && GetCHAVE() == prChave && GetORDEMPAR() == prOrdem) return true;
  return false;
}

TDAOFactory* TMovParMGR::GetDAOEmpresa(TDAOFactory* prDAOEmpresa) {
  if (prDAOEmpresa) return prDAOEmpresa;
  if (!FCODEMP_MGR) return nullptr;
  int wCodigo = 0;
  if (!movpar_geracao::TextoInteiro(FCODEMP_MGR->Text(), wCodigo) || wCodigo <= 0) return nullptr;
  if (!FDAOEmpresaEdit) {
    FDAOEmpresaEdit = TSQLMGR::CreateMgr(this);
    FDAOEmpresaEdit->SetConexao(&Conexao());
  }
  FDAOEmpresaEdit->CommandText("select * from TEMPRESAS where BDCODEMP = " + std::to_string(wCodigo));
  FDAOEmpresaEdit->First();
  return FDAOEmpresaEdit->IsEmpty() ? nullptr : FDAOEmpresaEdit;
}

void TMovParMGR::setRetencoes(double prRetPIS, double prRetCOFINS, double prRetCSLL, double prRetIRRF,
                              double prRetISSQN, double prRetINSS, double prRetFUNRURAL,
                              TTipoMovimento prTipoMovimento) {
  FRetPIS = prRetPIS;
  FRetCOFINS = prRetCOFINS;
  FRetCSLL = prRetCSLL;
  FRetIRRF = prRetIRRF;
  FRetISSQN = prRetISSQN;
  FRetINSS = prRetINSS;
  FRetFUNRURAL = (prTipoMovimento >= tmServicoEmitidos && prTipoMovimento <= tmServicoRecebidosInterestaduais)
                     ? 0
                     : prRetFUNRURAL;
}

int TMovParMGR::GetTipoApuracaoRetIR(TDAOFactory* prDaoEmp) {
  switch (FTIPOLAN_MGR) {
    case tlSaida:
    case tlServicoEmitido:
    case tlDemDocOpRec: {
      if (!FPARGER) {
        FPARGER.reset(TTPARGERMGR::CreateMgr(nullptr));
        FPARGER->SetConexao(&Conexao());
      }
      if (FPARGER->GetIRRFOrgaoPublico() && FEditTer) {
        int wCodTer = 0;
        if (movpar_geracao::TextoInteiro(FEditTer->Text(), wCodTer) && wCodTer > 0) {
          Variant w = Conexao().ValorSQL("select BDORGAOPUBLICO from TTERCEIRO where BDCODTER = " +
                                         std::to_string(wCodTer));
          if (!w.IsNull() && UpperCase(Trim(w.AsString())) == "TRUE") return 1;
        }
      }
      return TDAOFactory::CampoInteiro(prDaoEmp, "BDTIPOAPURACAORETIR");
    }
    case tlEntrada:
    case tlServicoRecebido:
    case tlDemDocOpAqui:
      return TDAOFactory::CampoInteiro(prDaoEmp, "BDTIPOAPURACAORETIRTOM");
    default:
      return TDAOFactory::CampoInteiro(prDaoEmp, "BDTIPOAPURACAORETIR");
  }
}

void TMovParMGR::SetRetencoesParc(Currency prVlrParcela, Currency prVLRCONTAB, TDAOFactory* prDaoEmpresa) {
  using namespace movpar_geracao;
  Currency wPerc;
  if (prVLRCONTAB > Currency()) wPerc = (prVlrParcela * Currency(100)) / prVLRCONTAB;  // four places, ties to even
  for (int i = 0; i < 7; ++i) {
    TField* f = FindField(ColunaRet(i));
    if (!f) continue;  // Funrural only where the table has it
    Currency wTotal = TotalRet(i);
    if (wTotal > Currency() && RetPar(prDaoEmpresa, i))
      f->SetAsCurrency(Arredonda2(wTotal.ToDouble() * wPerc.ToDouble() / 100.0));
    else
      f->SetAsCurrency(Currency());
  }
}

void TMovParMGR::AjustaDiferenca(TDAOFactory* prDaoEmp, const Variant& prCODEMP, const Variant& prCHAVE) {
  using namespace movpar_geracao;
  const int wEmp = InteiroVariant(prCODEMP), wChave = InteiroVariant(prCHAVE);
  if (!LocalizaParcela(wEmp, wChave, 1)) return;
  std::array<Currency, 7> wSoma{};
  int wUltimaOrdem = 0;
  for (First(); !Eof(); Next()) {
    if (GetCODEMP() != wEmp || GetCHAVE() != wChave) continue;
    for (int i = 0; i < 7; ++i)
      if (TField* f = FindField(ColunaRet(i))) wSoma[i] += f->AsCurrency();
    wUltimaOrdem = std::max(wUltimaOrdem, GetORDEMPAR());
  }
  LocalizaParcela(wEmp, wChave, wUltimaOrdem);
  Edit();
  // Funrural too: left out, its installments would miss the entry's total and the screen would
  // keep asking for a new generation.
  for (int i = 0; i < 7; ++i) {
    TField* f = FindField(ColunaRet(i));
    if (!f || !RetPar(prDaoEmp, i)) continue;
    Currency wDif = TotalRet(i) - wSoma[i];
    if (wDif != Currency()) f->SetAsCurrency(f->AsCurrency() + wDif);
  }
  Post();
  LocalizaParcela(wEmp, wChave, 1);
}

void TMovParMGR::GerarParcelas(const Variant& prCODEMP, const Variant& prCHAVE, const Variant& prQTDPARCELAS,
                               const Variant& prNUMDIAS, const Variant& prCODIGOPLA, double prVLRCONTAB,
                               double prVLRENTRADA, TDateTime prDATAPAGTO, TDateTime prDATABASE,
                               TDAOFactory* prDAOEmpresa, const TStringList* prIntevaloDias,
                               const std::string& prDuplicata) {
  using namespace movpar_geracao;
  TDAOFactory* wEmpresa = GetDAOEmpresa(prDAOEmpresa);
  if (!wEmpresa) throw Exception("Empresa não encontrada: informe a empresa antes de gerar as parcelas.");

  // Cash basis without the deduction marked: the user is told, generation goes on.
  const bool wCaixaPCC = CampoInteiro(wEmpresa, "BDTIPOAPURACAORET") == 1;
  const bool wCaixaIR = GetTipoApuracaoRetIR(wEmpresa) == 1;
  if ((wCaixaPCC || wCaixaIR) && GetTypePost() != tpIntegracao) {
    if (wEmpresa == FDAOEmpresaEdit) GetDAOEmpresa(nullptr);  // fresh values
    std::vector<std::string> wNomes;
    if (wCaixaPCC) {
      if (!RetPar(wEmpresa, 0)) wNomes.push_back("PIS");
      if (!RetPar(wEmpresa, 1)) wNomes.push_back("Cofins");
      if (!RetPar(wEmpresa, 2)) wNomes.push_back("CSLL");
    }
    if (wCaixaIR && !RetPar(wEmpresa, 3)) wNomes.push_back("IRRF");
    if (!wNomes.empty()) {
      std::string wLista;
      for (size_t i = 0; i < wNomes.size(); ++i) wLista += (i ? ", " : "") + wNomes[i];
      std::string wMsg = wNomes.size() == 1
                             ? "Tipo de apuração das retenções: Regime de caixa, dedução de " + wLista + " não está marcada "
                             : "Tipo de apuração das retenções: Regime de caixa, deduções de " + wLista + " não estão marcadas ";
      wMsg += "no cadastro da empresa!\r^R^ecalcular as parcelas após alterar o cadastro da empresa";
      MessageDlgKVT(wMsg, mtInformation, TMsgDlgButtons{mbOK}, 0);
    }
  }

  const Currency wBruto(prVLRCONTAB);
  Currency wLiquido = wBruto;
  for (int i = 0; i < 7; ++i)
    if (RetPar(wEmpresa, i)) wLiquido -= TotalRet(i);
  if (wLiquido <= Currency()) return;

  const Currency wEntrada(prVLRENTRADA > 0 ? prVLRENTRADA : 0.0);
  const bool wTemEntrada = wEntrada > Currency();
  const int wQtd = InteiroVariant(prQTDPARCELAS);
  if (wQtd < (wTemEntrada ? 2 : 1))
    throw Exception(wTemEntrada ? "Quantidade de parcelas inválida: com entrada informe ao menos 2 parcelas."
                                : "Quantidade de parcelas inválida: informe ao menos 1 parcela.");
  const int n = wTemEntrada ? wQtd - 1 : wQtd;

  // Day offsets: the list given, else the plan's.
  std::unique_ptr<TStringList> wListaPlano;
  const TStringList* wDias = prIntevaloDias;
  const int wCodigoPla = InteiroVariant(prCODIGOPLA);
  if (!wDias) {
    if (!FDAOPlanoPagamento) {
      FDAOPlanoPagamento.reset(TPlano_PagamentoMGR::CreateMgr(nullptr));
      FDAOPlanoPagamento->SetConexao(&Conexao());
    }
    wListaPlano = FDAOPlanoPagamento->getIntervaloDias(this, wCodigoPla);
    wDias = wListaPlano.get();
  }
  std::vector<int> wOffsets;
  if (wDias && wDias->Count() > 0) {
    if (wDias->Count() < n)
      throw Exception("Plano de pagamento inválido: a lista de dias tem menos dias do que parcelas.");
    for (int i = 0; i < wDias->Count(); ++i) {
      int v = 0;
      if (!TextoInteiro(wDias->Strings(i), v))
        throw Exception("Plano de pagamento inválido: o dia \"" + wDias->Strings(i) + "\" não é um número.");
      wOffsets.push_back(v);
    }
  }
  const int wPasso = InteiroVariant(prNUMDIAS);
  if (wOffsets.empty() && wPasso <= 0)
    throw Exception("Plano de pagamento inválido: informe os dias de vencimento ou o intervalo entre as parcelas.");

  const int wEmp = InteiroVariant(prCODEMP), wChave = InteiroVariant(prCHAVE);
  Currency wValorParcela, wResto, wBrutoParcela, wRestoBruto;
  if (wTemEntrada) {
    if (LocalizaParcela(wEmp, wChave, 1))
      Edit();
    else
      Append();
    SetCODEMP(wEmp);
    SetCHAVE(wChave);
    SetORDEMPAR(1);
    SetPARCELAPAR(0);
    FieldByName("BDCODIGOPLA").SetAsVariant(prCODIGOPLA);
    SetVALORPAR(wEntrada);
    SetVALORBRUTO(wEntrada);
    SetDATAVENCTOPAR(prDATAPAGTO);
    SetRetencoesParc(wEntrada, wBruto, wEmpresa);
    Post();
  }
  const Currency wBaseLiq = wLiquido - wEntrada, wBaseBruto = wBruto - wEntrada;
  wValorParcela = Arredonda2(wBaseLiq.ToDouble() / n);
  wResto = wBaseLiq - wValorParcela * Currency(n);
  wBrutoParcela = Arredonda2(wBaseBruto.ToDouble() / n);
  wRestoBruto = wBaseBruto - wBrutoParcela * Currency(n);

  for (int i = 1; i <= n; ++i) {
    const int wOrdem = wTemEntrada ? i + 1 : i;
    if (RecordCount() < i || !LocalizaParcela(wEmp, wChave, wOrdem))
      Append();
    else
      Edit();
    if (!prDuplicata.empty()) SetDUPLICATAPAR(prDuplicata);
    SetCODEMP(wEmp);
    SetCHAVE(wChave);
    SetORDEMPAR(wOrdem);
    SetPARCELAPAR(i);
    FieldByName("BDCODIGOPLA").SetAsVariant(prCODIGOPLA);
    SetVALORPAR(i == 1 ? wValorParcela + wResto : wValorParcela);
    SetVALORBRUTO(i == 1 ? wBrutoParcela + wRestoBruto : wBrutoParcela);
    SetDATAVENCTOPAR(wOffsets.empty() ? prDATABASE + static_cast<double>(wPasso) * i
                                      : prDATABASE + static_cast<double>(wOffsets[static_cast<size_t>(i - 1)]));
    SetRetencoesParc(GetVALORBRUTO(), wBruto, wEmpresa);
    Post();
  }
  AjustaDiferenca(wEmpresa, prCODEMP, prCHAVE);
}

void TMovParMGR::GeraParcelaImpNFS(int prCodParc, int prCodPla, int prCodNat, int prCodter,
                                   const std::string& prNomeTer, const TDadosCabecalhoSLImportacao& prDadosNota,
                                   const TDadosParcelamentoNFS& prDadosImportacao) {
  using namespace movpar_geracao;
  // Everything is checked before the row is written.
  if (prDadosImportacao.ValorNotaSemRetencao == Currency())
    throw Exception("Valor da nota sem retenções igual a zero: não é possível gerar a parcela " +
                    std::to_string(prCodParc) + " da nota " + prDadosNota.NUMDOC + ".");
  TDateTime wVencto;
  if (!TryStrToDate(Trim(prDadosImportacao.DataVencimento), wVencto))
    throw Exception("Data de vencimento inválida na parcela " + std::to_string(prCodParc) + ": \"" +
                    prDadosImportacao.DataVencimento + "\".");
  const bool wPaga = !Trim(prDadosImportacao.DataPagamento).empty();
  TDateTime wPagto;
  if (wPaga) {
    if (!TryStrToDate(Trim(prDadosImportacao.DataPagamento), wPagto))
      throw Exception("Data de pagamento inválida na parcela " + std::to_string(prCodParc) + ": \"" +
                      prDadosImportacao.DataPagamento + "\".");
    if (!FMovParPgtoSerMGR)
      throw Exception("Pagamento da parcela " + std::to_string(prCodParc) +
                      " não pode ser gerado: gerenciador de pagamentos de serviço não informado.");
  }

  Append();
  SetCODEMP(prDadosNota.CODEMP);
  SetCHAVE(prDadosNota.CHAVE);
  SetORDEMPAR(prCodParc);
  SetPARCELAPAR(prCodParc);
  FieldByName("BDCODIGOPLA").SetAsVariant(prCodPla >= 1 ? Variant(prCodPla) : Variant());
  SetVALORPAR(prDadosImportacao.ValorParcela);
  SetDATAVENCTOPAR(wVencto);
  const Currency wPerc = (prDadosImportacao.ValorParcela * Currency(100)) / prDadosImportacao.ValorNotaSemRetencao;
  SetVALORBRUTO(Arredonda2(prDadosNota.VALORNOTA.ToDouble() * wPerc.ToDouble() / 100.0));
  for (int i = 0; i < 7; ++i)
    if (TField* f = FindField(ColunaRet(i)))
      if (TotalRet(i) > Currency()) f->SetAsCurrency(Arredonda2(TotalRet(i).ToDouble() * wPerc.ToDouble() / 100.0));
  Post();

  if (prCodParc == prDadosImportacao.QtdParcelas) {
    std::array<Currency, 7> wSoma{};
    for (First(); !Eof(); Next()) {
      if (GetCODEMP() != prDadosNota.CODEMP || GetCHAVE() != prDadosNota.CHAVE || GetORDEMPAR() == prCodParc) continue;
      for (int i = 0; i < 7; ++i)
        if (TField* f = FindField(ColunaRet(i))) wSoma[i] += f->AsCurrency();
    }
    LocalizaParcela(prDadosNota.CODEMP, prDadosNota.CHAVE, prCodParc);
    Edit();
    for (int i = 0; i < 7; ++i)
      if (TField* f = FindField(ColunaRet(i))) f->SetAsCurrency(TotalRet(i) - wSoma[i]);
    Post();
  }

  if (wPaga) {
    LocalizaParcela(prDadosNota.CODEMP, prDadosNota.CHAVE, prCodParc);
    TDadosBaixaParcelamento w;
    w.CodEmp = prDadosNota.CODEMP;
    w.Chave = prDadosNota.CHAVE;
    w.OrdemPar = prCodParc;
    w.ValorParcela = prDadosImportacao.ValorParcela;
    w.ValorPgtoPar = prDadosImportacao.ValorPago;
    w.DataPgtoPar = wPagto;
    w.CodPlanoOnline = prDadosImportacao.CodPlanoOnline;
    w.ChaveConfOnline = prDadosImportacao.ChaveConfOnline;
    w.CodTipoBaixa = 1;
    w.CodNat = prCodNat;
    w.CodAtvm = prDadosImportacao.CodAtvm;
    w.NumDoc = prDadosNota.NUMDOC;
    w.CodObrSer = prDadosImportacao.CodObrSer;
    w.CodTerc = prCodter;
    w.NomeTerc = prNomeTer;
    w.TipoLan = prDadosImportacao.TipoLan;
    w.FRetPIS = GetVALORRETPIS();
    w.FRetCOFINS = GetVALORRETCOFINS();
    w.FRetCSLL = GetVALORRETCSLL();
    w.FRetIRRF = GetVALORRETIRRF();
    w.FRetISSQN = GetVALORRETISSQN();
    w.FRetINSS = GetVALORRETINSS();
    w.FRetFUNRURAL = GetVALORRETFUNRURAL();
    FMovParPgtoSerMGR->GerarPagamentoBaixa(w);
  }
}

void TMovParMGR::RefazerParcelamento(int prOrdemParAlt, Currency prValorAlt) {
  using namespace movpar_geracao;
  TDAOFactory* wEmpresa = GetDAOEmpresa(nullptr);
  if (IsEmpty()) return;
  const int wEmp = GetCODEMP(), wChave = GetCHAVE();
  std::vector<int> wQuitadas;
  if (GetParent() && GetParent()->GetState() == sdEditDAO) {
    auto wLinhas = Conexao().ConsultaSQL("select BDORDEMPAR from " + GetTablePgto() + " where BDCODEMP = " +
                                         std::to_string(wEmp) + " and BDCHAVE = " + std::to_string(wChave) +
                                         " group by BDCODEMP, BDCHAVE, BDORDEMPAR");
    for (auto& l : wLinhas) wQuitadas.push_back(static_cast<int>(l[0].AsInt64Def()));
  }
  auto wAberta = [&](int prOrdem) { return std::find(wQuitadas.begin(), wQuitadas.end(), prOrdem) == wQuitadas.end(); };
  int wQtdAbertas = RecordCount() - static_cast<int>(wQuitadas.size());
  Currency wBrutoAberto, wParAntes, wParDepois;
  std::array<Currency, 6> wRetAberto{}, wRetAntes{}, wRetDepois{};
  for (First(); !Eof(); Next()) {
    if (!wAberta(GetORDEMPAR())) continue;
    wBrutoAberto += GetVALORBRUTO();
    wParAntes += GetVALORPAR();
    for (int i = 0; i < 6; ++i) {
      Currency v = FieldByName(ColunaRet(i)).AsCurrency();
      wRetAberto[i] += v;
      wRetAntes[i] += v;
    }
  }
  if (prValorAlt > wBrutoAberto) {
    DlgInfOk("O valor informado é maior do que o restante do parcelamento.");
    return;
  }
  const Currency wReferencia = wBrutoAberto;
  // Withholdings of the current row by its new gross share; answers the spread ones.
  auto wRateia = [&]() {
    Currency wSpread;
    for (int i = 0; i < 6; ++i) {
      if (!RetPar(wEmpresa, i)) continue;
      Currency v;
      if (wReferencia != Currency())
        v = Arredonda2(GetVALORBRUTO().ToDouble() * (wRetAberto[i].ToDouble() / wReferencia.ToDouble()));
      FieldByName(ColunaRet(i)).SetAsCurrency(v);
      wRetDepois[i] += v;
      wSpread += v;
    }
    return wSpread;
  };
  if (LocalizaParcela(wEmp, wChave, prOrdemParAlt)) {
    --wQtdAbertas;
    wBrutoAberto -= prValorAlt;
    Edit();
    SetVALORBRUTO(prValorAlt);
    SetVALORPAR(GetVALORBRUTO() - wRateia());
    wParDepois += GetVALORPAR();
    Post();
  }
  for (First(); !Eof(); Next()) {
    const int wOrdem = GetORDEMPAR();
    if (wOrdem == prOrdemParAlt || !wAberta(wOrdem) || wQtdAbertas <= 0) continue;
    Edit();
    Currency wParcela = wBrutoAberto / Currency(wQtdAbertas);
    wBrutoAberto -= wParcela;
    SetVALORBRUTO(wParcela);
    SetVALORPAR(GetVALORBRUTO() - wRateia());
    wParDepois += GetVALORPAR();
    if (wQtdAbertas == 1) {
      if (wParDepois != wParAntes) SetVALORPAR(GetVALORPAR() + (wParAntes - wParDepois));
      for (int i = 0; i < 6; ++i) {
        if (!RetPar(wEmpresa, i) || wRetDepois[i] == wRetAntes[i]) continue;
        TField& f = FieldByName(ColunaRet(i));
        f.SetAsCurrency(f.AsCurrency() + (wRetAntes[i] - wRetDepois[i]));
      }
    }
    --wQtdAbertas;
    Post();
  }
  LocalizaParcela(wEmp, wChave, prOrdemParAlt);
}

bool TMovParMGR::fRefazParcelasRetencao() {
  using namespace movpar_geracao;
  TDAOFactory* wEmpresa = GetDAOEmpresa(nullptr);
  for (int i = 0; i < 7; ++i) {
    if (!FindField(ColunaRet(i))) continue;
    Currency wSoma;
    for (First(); !Eof(); Next()) wSoma += FieldByName(ColunaRet(i)).AsCurrency();
    if (GetArredonda(TotalRet(i)) != GetArredonda(wSoma) && RetPar(wEmpresa, i)) return true;
  }
  return false;
}

Currency TMovParMGR::getTotalParcelas() {
  Currency w;
  for (First(); !Eof(); Next()) w += GetVALORPAR();
  return GetArredonda(w);
}

Currency TMovParMGR::getTotalRetencoes() {
  using namespace movpar_geracao;
  Currency w;
  for (First(); !Eof(); Next())
    for (int i = 0; i < 7; ++i)
      if (TField* f = FindField(ColunaRet(i))) w += f->AsCurrency();
  First();
  return w;
}

void TMovParMGR::LimparInstanceFactory(int prQtdParcelas) {
  if (prQtdParcelas < 0) {
    First();
    while (!IsEmpty()) Delete();
    return;
  }
  if (RecordCount() <= prQtdParcelas) return;
  SetRecNo(prQtdParcelas + 1);
  while (!IsEmpty() && !Eof() && GetORDEMPAR() > prQtdParcelas) Delete();
}

void TMovParMGR::ApagarParcelas() {
  if (IsEmpty()) return;
  char wSQL[256];
  std::snprintf(wSQL, sizeof wSQL, "DELETE FROM %s WHERE BDCODEMP = %d AND BDCHAVE = %d", GetTableName().c_str(),
                GetCODEMP(), GetCHAVE());
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->SetConexao(&Conexao());
  w->CommandText(wSQL, eaExecute);
}

void TMovParMGR::SelectConsultaParcelamento(int prCodEmp, int prChave) {
  CommandText("select BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, BDDATAVENCTOPAR, BDVALORPAR, BDOUTROSPAR, "
              "BDRECIBOPAR, BDPROMISSPAR, BDCHEQUEPAR, BDCODIGOPLA, BDDUPLICATAPAR from " +
              GetTableName() + " where BDCODEMP = " + std::to_string(prCodEmp) +
              " and BDCHAVE = " + std::to_string(prChave) + " order by BDORDEMPAR");
}

void TMovParMGR::SelectVazio() { CommandText("select * from OKA_EMP_TMOVSERPAR where bdcodemp is null "); }

std::string TMovParMGR::GetTipoParcelasAut(TTipoMovimento prTipoLan) {
  switch (prTipoLan) {
    case tmEntradas: return "ENT";
    case tmSaidas: return "SAI";
    case tmServicoEmitidos:
    case tmServicoRecebidos: return "SER";
    case tmDemDoc:
    case tmDemDocOpAqui:
    case tmDemDocOpRec: return "DEM";
    default: return "";
  }
}

void TMovParMGR::GerarParcelasAutomaticasHugeFile(TTipoMovimento prTipoLan, int prCodEmp, bool prImportacao) {
  const std::string wTipo = "'" + GetTipoParcelasAut(prTipoLan) + "'";
  const int wSessao = GetSessaoImp();
  const int wRef = TAmbiente::GetReferenciaAtual();
  char wSQL[256];
  if (prImportacao) {
    std::snprintf(wSQL, sizeof wSQL, "EXECUTE PROCEDURE SP_PREPARA_PLANOTROCA_IMP(%d, %s, %d, %d)", wSessao,
                  wTipo.c_str(), prCodEmp, wRef);
    CommandText(wSQL, eaExecute);
  }
  std::snprintf(wSQL, sizeof wSQL, "EXECUTE PROCEDURE SP_GERAR_PARCELAS_AUT(%d, %s, %d, %d, %s)", wSessao,
                wTipo.c_str(), prCodEmp, wRef, (prImportacao || FPlanoTroca) ? "'TRUE'" : "'FALSE'");
  CommandText(wSQL, eaExecute);
  // The installment table of the kind (a bulk manager is bound to its session table).
  std::string wTabela = GetTableName();
  if (wTabela.rfind("TMP_", 0) == 0 && wTabela.size() > 9 && wTabela.compare(wTabela.size() - 5, 5, "_TEMP") == 0)
    wTabela = wTabela.substr(4, wTabela.size() - 9);
  if (FPlanoTroca)
    CommandText("SELECT t.* FROM TMP_" + wTabela + "_TEMP t WHERE t.bdSESSAO = " + std::to_string(wSessao));
  else
    CommandText("SELECT FIRST 0 * FROM " + wTabela);
}

std::vector<std::pair<std::string, std::string>> TMovParMGR::GetArrayComplementoHistorico() {
  std::vector<std::pair<std::string, std::string>> w = {
      {"*NRPARCELA", "0"},           {"*DUPLICATA", GetDUPLICATAPAR()}, {"*NRCHEQUE", GetCHEQUEPAR()},
      {"*PROMISSORIA", GetPROMISSPAR()}, {"*RECIBO", GetRECIBOPAR()},     {"*OUTROS", GetOUTROSPAR()},
      {"*NRDOC", FNUMDOCINI_MGR}};
  int wCodTer = 0;
  if (GetTypePost() == tpIntegracao || !FEditTer || !movpar_geracao::TextoInteiro(FEditTer->Text(), wCodTer))
    return w;
  auto wTer = Conexao().ConsultaSQL("select BDAPELIDOTER, BDNOMETER, BDCGCTER, BDCODCID from TTERCEIRO where BDCODTER = " +
                                    std::to_string(wCodTer));
  if (wTer.empty()) return w;
  w.emplace_back("*APELIDOPART", wTer[0][0].AsStringDef());
  w.emplace_back("*NOMEPART", wTer[0][1].AsStringDef());
  w.emplace_back("*CNPJPART", wTer[0][2].AsStringDef());
  w.emplace_back("*NOMPARTDDOC", wTer[0][1].AsStringDef());
  if (!Trim(wTer[0][3].AsStringDef()).empty()) {
    Variant wCidade = Conexao().ValorSQL("select BDNOMCID from TCIDADE where BDCODCID = " +
                                         std::to_string(wTer[0][3].AsInt64()));
    w.emplace_back("*NOMCIDPART", wCidade.AsStringDef());
  }
  return w;
}

void TMovParMGR::CarregaDadosItemLancamento(TCustomEdit* prCODEMP, TCustomEdit* prCHAVE, TCustomEdit* prVLRCONTAB,
                                            TPanel* prNOMEEMPRESA, TCustomEdit* prDATABASEVENCTO,
                                            TCustomEdit* prNUMDOCINI) {
  if (prCODEMP && FCODEMP_MGR) {
    prCODEMP->SetText(FCODEMP_MGR->Text());
    if (auto* wBusca = dynamic_cast<TEdit_Codigo_Search_KVT*>(prCODEMP)) wBusca->ExecutaSearch();
  }
  if (prCHAVE) prCHAVE->SetText(FCHAVE_MGR && !Trim(FCHAVE_MGR->Text()).empty() ? FCHAVE_MGR->Text() : "0");
  if (prVLRCONTAB && FVLRCONTAB_MGR) prVLRCONTAB->SetText(FVLRCONTAB_MGR->Text());
  if (prNOMEEMPRESA && FNOMEEMPRESA_MGR) prNOMEEMPRESA->SetCaption(FNOMEEMPRESA_MGR->Caption());
  if (prDATABASEVENCTO && FDATABASEVENCTO_MGR) prDATABASEVENCTO->SetText(FDATABASEVENCTO_MGR->Text());
  if (prNUMDOCINI) {
    std::string w = Trim(FNUMDOCINI_MGR);
    prNUMDOCINI->SetText(w.empty() ? "0" : w);
  }
}

void TMovParMGR::Show(TComponent* prSender) {
  if (!GetParent() || GetParent()->GetState() == sdBrowserDAO) return;
  TPackagesUtil::CarregaFormParamsObj("TfrParcelamento", prSender, {TObjetoTela(this)});
}

void TMovParMGR::ShowGridImportacao(TComponent* prSender, TComponent* prCDS, const std::string& prNameForm) {
  if (IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj(prNameForm, prSender, {TObjetoTela(this), TObjetoTela(prCDS)});
}

}  // namespace escrita
