#include "redz/uManipulacaoCFeSAT.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace escrita {

namespace uManipulacaoCFeSAT_impl {

// A value of the XML that is present but is not a number: the coupon is refused with this text.
class ELeituraCFe : public Exception {
public:
  using Exception::Exception;
};

std::unique_ptr<TStringList> ListaOrdenada(bool prDonaObjetos) {
  auto w = std::make_unique<TStringList>(prDonaObjetos);
  w->SetSorted(true);
  w->SetDuplicates(dupIgnore);
  return w;
}

// Adds an owned object under a key; an object under a key already present is freed and the one
// there is answered.
template <class T>
T* AdicionaPossuido(TStringList& prLista, const std::string& prChave, std::unique_ptr<T> prObjeto) {
  int i = prLista.IndexOf(prChave);
  if (i >= 0) return static_cast<T*>(prLista.Objects(i));
  T* w = prObjeto.release();
  prLista.AddObject(prChave, w);
  return w;
}

template <class T>
T* ObjetoDaChave(const TStringList& prLista, const std::string& prChave) {
  int i = prLista.IndexOf(prChave);
  return i >= 0 ? static_cast<T*>(prLista.Objects(i)) : nullptr;
}

// Rounded half to even at two places (through the fixed-point value).
double Arredonda2(double prValor) { return RoundCurrency(Currency(prValor), 2).ToDouble(); }

// A decimal of the XML, written with a point; absent or empty reads 0.
double DecimalXML(const TXMLX_Node* prNo, std::string_view prNome) {
  if (prNo == nullptr) return 0;
  const std::string wTexto = Trim(prNo->GetFirstNodeValueByName_Str(prNome));
  if (wTexto.empty()) return 0;
  double w = 0;
  if (!TryStrToFloat(wTexto, w, '.') || !std::isfinite(w))
    throw ELeituraCFe("Ocorreu um erro ao ler o arquivo XML: valor inválido em " + std::string(prNome) + " (" +
                      wTexto + ").");
  return w;
}

std::string TextoXML(const TXMLX_Node* prNo, std::string_view prNome) {
  return prNo == nullptr ? std::string() : Trim(prNo->GetFirstNodeValueByName_Str(prNome));
}

int InteiroXML(const TXMLX_Node* prNo, std::string_view prNome) {
  const std::string wTexto = TextoXML(prNo, prNome);
  if (wTexto.empty()) return 0;
  int w = 0;
  if (!TryStrToInt(wTexto, w))
    throw ELeituraCFe("Ocorreu um erro ao ler o arquivo XML: valor inválido em " + std::string(prNome) + " (" +
                      wTexto + ").");
  return w;
}

std::string Atributo(const TXMLX_Node* prNo, std::string_view prNome) {
  const TXMLX_Node* a = prNo ? prNo->AttributeByName(prNome) : nullptr;
  return a ? a->FValue : std::string();
}

// Amounts and rates of the EFD lines: decimal comma whatever the locale.
std::string Valor2(double prValor) { return FormatFloat("#0.00", prValor); }
std::string Valor4(double prValor) { return FormatFloat("#0.0000", prValor); }

// yyyymmdd -> ddmmyyyy (any other text as it is).
std::string DataEFD(const std::string& prData) {
  if (prData.size() != 8) return prData;
  return prData.substr(6, 2) + prData.substr(4, 2) + prData.substr(0, 4);
}

std::string Linha(const std::string& prRegistro, const std::vector<std::string>& prCampos) {
  std::string w = "|" + prRegistro;
  for (const auto& c : prCampos) w += "|" + c;
  return w + "|";
}

// The first four digits of a CFOP.
std::string CFOP4(const std::string& prCFOP) { return SoNumeros(prCFOP).substr(0, 4); }

// The check digit of an access key: modulus 11 over the first 43 digits, weights 2 to 9 from the
// right; a remainder of 0 or 1 gives 0.
bool DigitoChaveValido(const std::string& prChave) {
  if (prChave.size() != 44) return false;
  int wSoma = 0, wPeso = 2;
  for (int i = 42; i >= 0; --i) {
    wSoma += (prChave[static_cast<size_t>(i)] - '0') * wPeso;
    wPeso = wPeso == 9 ? 2 : wPeso + 1;
  }
  const int r = wSoma % 11;
  const int wDigito = (r == 0 || r == 1) ? 0 : 11 - r;
  return prChave[43] - '0' == wDigito;
}

// An ICMS total under a key: a total already there adds the three amounts (its CST, CFOP, rate and
// observation stay the first ones), a new one takes every value given.
void SomaTotalizador(TStringList& prLista, const std::string& prChave, const std::string& prCST,
                     const std::string& prCFOP, double prAliquota, double prOperacao, double prBase, double prICMS,
                     int prObservacao) {
  if (auto* t = ObjetoDaChave<TTotalizador>(prLista, prChave)) {
    t->VL_Operacao += prOperacao;
    t->ICMS_Base += prBase;
    t->ICMS_Valor += prICMS;
    return;
  }
  auto t = std::make_unique<TTotalizador>();
  t->ICMS_CST = prCST;
  t->CFOP = prCFOP;
  t->IMCS_Aliq = prAliquota;
  t->VL_Operacao = prOperacao;
  t->ICMS_Base = prBase;
  t->ICMS_Valor = prICMS;
  t->CodOBS = prObservacao;
  AdicionaPossuido(prLista, prChave, std::move(t));
}

}  // namespace uManipulacaoCFeSAT_impl

using namespace uManipulacaoCFeSAT_impl;

// ---- TItem / TTotalizador ----------------------------------------------------------------------------

std::string TItem::fRegistroC880C870() const {
  const std::string wCST = PadLeft(PISCofins_CST, 2, '0');
  if (!(PIS_AliqQuant > 0) && wCST != "03")
    return Linha("C870", {Produto, CFOP, Valor2(VL_Mercadoria), Valor2(VL_Desconto), wCST, Valor2(PIS_Base),
                          Valor4(PIS_Aliquota), Valor2(PIS_Valor), wCST, Valor2(Cofins_Base), Valor4(Cofins_Aliquota),
                          Valor2(Cofins_Valor), ""});
  return Linha("C880", {Produto, CFOP, Valor2(VL_Mercadoria), Valor2(VL_Desconto), wCST, Valor2(PIS_BaseQuant),
                        Valor4(PIS_AliqQuant), Valor2(PIS_Valor), wCST, Valor2(Cofins_BaseQuant),
                        Valor4(Cofins_AliqQuant), Valor2(Cofins_Valor), ""});
}

std::string TTotalizador::fRetornaSpeed_ICMS(const std::string& prRegistro) const {
  return Linha(prRegistro, {SoNumeros(ICMS_CST), CFOP, Valor2(IMCS_Aliq), Valor2(VL_Operacao), Valor2(ICMS_Base),
                            Valor2(ICMS_Valor), CodOBS != 0 ? IntToStr(CodOBS) : std::string()});
}

// ---- TCFE ----------------------------------------------------------------------------------------

TCFE::TCFE() : FItens(ListaOrdenada(true)), FTotalizadores(ListaOrdenada(true)), FErros(ListaOrdenada(true)) {}

TCFE::~TCFE() = default;

void TCFE::AdicionaErro(const std::string& prDescricao, const std::string& prArquivo) {
  AdicionaPossuido(*FErros, prDescricao + prArquivo, std::make_unique<TErro>(-1, prDescricao, prArquivo));
}

std::unique_ptr<TStringList> TCFE::fRetornaEFD_Fiscal_C800(const std::string& prSerieSAT) {
  auto w = std::make_unique<TStringList>();
  const std::string wSituacao = PadLeft(IntToStr(Situacao), 2, '0');
  if (Situacao == 2 || Situacao == 3) {
    w->Add(Linha("C800", {"59", wSituacao, IntToStr(NumeroDFe), "", "", "", "", "", prSerieSAT, ChaveAcesso, "", "",
                          "", "", "", ""}));
  } else {
    const double wOutras = FDadosEFD ? Total_Despesas : Total_Acrescimos;
    w->Add(Linha("C800", {"59", wSituacao, IntToStr(NumeroDFe), DataEFD(DataEmissao), Valor2(Total_CFe.ToDouble()),
                          Valor2(Total_PIS), Valor2(Total_Cofins), SoNumeros(CNPJCPFCli), prSerieSAT, ChaveAcesso,
                          Valor2(Total_Desconto), Valor2(Total_Mercadorias), Valor2(wOutras), Valor2(Total_ICMS),
                          Valor2(Total_PISST), Valor2(Total_CofinsST)}));
  }
  if (Situacao == 2) return w;
  // The sums are compared as fixed-point amounts, so that adding doubles never makes a difference.
  Currency wOperacao, wICMS;
  for (int i = 0; i < FTotalizadores->Count(); ++i) {
    auto* t = static_cast<TTotalizador*>(FTotalizadores->Objects(i));
    w->Add(t->fRetornaSpeed_ICMS("C850"));
    wOperacao += Currency(t->VL_Operacao);
    wICMS += Currency(t->ICMS_Valor);
  }
  if (Total_CFe != wOperacao)
    AdicionaErro("[ADVERTÊNCIA] - Total da CF-e não condiz com o total de operação no totalizador.");
  if (Currency(Total_ICMS) != wICMS)
    AdicionaErro("[ADVERTÊNCIA] - Total de ICMS não condiz com o total de ICMS no totalizador.");
  return w;
}

// ---- TCFeExtractorKVT ---------------------------------------------------------------------------

TCFeExtractorKVT::TCFeExtractorKVT()
    : FCFes(ListaOrdenada(true)),
      FChavesCanceladas(ListaOrdenada(true)),
      FErrosEncontrados(ListaOrdenada(true)),
      FProdutos(ListaOrdenada(true)) {}

TCFeExtractorKVT::~TCFeExtractorKVT() = default;

void TCFeExtractorKVT::AdicionaErro(int prCodigo, const std::string& prDescricao, const std::string& prArquivo) {
  FUltimoErro = prDescricao;
  AdicionaPossuido(*FErrosEncontrados, prDescricao + prArquivo,
                   std::make_unique<TErro>(prCodigo, prDescricao, prArquivo));
}

TCFE* TCFeExtractorKVT::CFePorChave(const std::string& prChave) const {
  for (int i = 0; i < FCFes->Count(); ++i) {
    auto* c = static_cast<TCFE*>(FCFes->Objects(i));
    if (c->ChaveAcesso == prChave) return c;
  }
  return nullptr;
}

const TDFe* TCFeExtractorKVT::CancelamentoDaChave(const std::string& prChave) const {
  const int i = FChavesCanceladas->IndexOf(prChave);
  return i >= 0 ? dynamic_cast<const TDFe*>(FChavesCanceladas->Objects(i)) : nullptr;
}

bool TCFeExtractorKVT::fAddCFe(const std::string& prFileXML, const std::string& prChaveBusca) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(prFileXML, ec)) {
    AdicionaErro(-1, "Arquivo XML não existe ou não foi encontrado", prFileXML);
    return false;
  }
  FXML = std::make_unique<TXMLX_Doc>();
  try {
    FXML->LoadFromFile(prFileXML);
  } catch (const std::exception& e) {
    AdicionaErro(-1, std::string("Falha ao abrir o arquivo XML") + e.what(), prFileXML);
    FXML.reset();
    return false;
  }
  FArquivoAtual = prFileXML;
  for (TXMLX_Node* wInf : FXML->GetListNodes("infCFe")) {
    std::string wChave;
    const bool wTemCanc = wInf->AttributeByName("chCanc") != nullptr;
    const bool wTemId = wInf->AttributeByName("Id") != nullptr;
    const std::string wBusca = SoNumeros(prChaveBusca);
    if (!wBusca.empty() && SoNumeros(Atributo(wInf, "Id")) != wBusca && SoNumeros(Atributo(wInf, "chCanc")) != wBusca)
      continue;
    if (wTemCanc) {
      wChave = SoNumeros(Atributo(wInf, "chCanc"));
      if (TCFE* wVenda = CFePorChave(wChave)) {
        wVenda->Situacao = 2;
        wVenda->ChaveCanc = wChave;
      } else if (!wChave.empty()) {
        // The cancellation keeps its own file and date for the server's step.
        auto wCanc = std::make_unique<TDFe>();
        wCanc->ChaveAcesso = wChave;
        wCanc->Situacao = 2;
        wCanc->Arquivo = FArquivoAtual;
        wCanc->DataEmissao = TextoXML(wInf->GetChildByName("ide"), "dEmi");
        AdicionaPossuido(*FChavesCanceladas, wChave, std::move(wCanc));
      }
    } else if (wTemId) {
      wChave = SoNumeros(Atributo(wInf, "Id"));
    }
    if (wChave.empty()) {
      AdicionaErro(-1, "Ocorreu um erro ao ler o arquivo XML: o arquivo está fora do formato esperado.", FArquivoAtual);
      continue;
    }
    if (wTemCanc && !wTemId) continue;
    const std::string wCNPJ = wInf->GetNodeValueByName_Hierarquico_Str("emit/CNPJ");
    if (wCNPJ != CNPJEmitente) {
      AdicionaErro(-1,
                   "CNPJ incorreto (CNPJ Empresa: " + TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(CNPJEmitente) +
                       " - CNPJ Arquivo: " + TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(wCNPJ) + ") ",
                   FArquivoAtual);
      continue;
    }
    if (CFePorChave(wChave) != nullptr) {
      AdicionaErro(-1, "Nota já importada no lote", FArquivoAtual);
      continue;
    }
    try {
      LeCFe(wInf);
    } catch (const ELeituraCFe& e) {
      AdicionaErro(-1, e.Message(), FArquivoAtual);
    } catch (const std::exception& e) {
      // A value out of every range (an amount beyond the fixed-point limits): the coupon is refused.
      AdicionaErro(-1, std::string("Ocorreu um erro ao ler o arquivo XML: ") + e.what(), FArquivoAtual);
    }
  }
  if (!FEhPulvo && FCFes->Count() >= MaxCFe) FUltimoErro = "Máximo de arquivos atingido";
  // The document is not kept once read.
  FXML.reset();
  return true;
}

void TCFeExtractorKVT::LeCFe(TXMLX_Node* prInfCFe) {
  FProdutosDoCFe.clear();
  auto wCFe = std::make_unique<TCFE>();
  wCFe->Arquivo = FArquivoAtual;
  wCFe->ChaveAcesso = SoNumeros(Atributo(prInfCFe, "Id"));
  const bool wCancelado = Atributo(prInfCFe, "indCFCanc") == "C" || prInfCFe->AttributeByName("chCanc") != nullptr;
  if (wCancelado) {
    wCFe->Situacao = 2;
    wCFe->Total_CFe = Currency(DecimalXML(prInfCFe->GetChildByName("total"), "vCFe"));
    wCFe->ChaveCanc = SoNumeros(Atributo(prInfCFe, "chCanc"));
  }
  const TXMLX_Node* wIde = prInfCFe->GetChildByName("ide");
  wCFe->DataEmissao = TextoXML(wIde, "dEmi");
  wCFe->NumeroDFe = InteiroXML(wIde, "nCFe");
  wCFe->NrCaixa = InteiroXML(wIde, "numeroCaixa");
  wCFe->NrEquipamentoSAT = TextoXML(wIde, "nserieSAT");
  if (const TXMLX_Node* wDest = prInfCFe->GetChildByName("dest")) {
    wCFe->CNPJCPFCli = wDest->GetNodeValueByName_Str("CNPJ");
    if (wCFe->CNPJCPFCli.empty()) wCFe->CNPJCPFCli = wDest->GetNodeValueByName_Str("CPF");
  }
  if (!wCancelado) {
    try {
      for (TXMLX_Node* wDet : prInfCFe->GetListNodes("det")) LeItem(wCFe.get(), wDet);
    } catch (...) {
      for (const auto& p : FProdutosDoCFe) {
        const int i = FProdutos->IndexOf(p);
        if (i >= 0) FProdutos->Delete(i);
      }
      FProdutosDoCFe.clear();
      throw;
    }
  }
  const std::string wChaveLista = wCFe->NrEquipamentoSAT + ";" + wCFe->DataEmissao + ";" + wCFe->ChaveAcesso;
  AdicionaPossuido(*FCFes, wChaveLista, std::move(wCFe));
}

void TCFeExtractorKVT::LeItem(TCFE* prCFe, TXMLX_Node* prDet) {
  // Everything is read before anything is stored: a bad value refuses the coupon whole.
  const TXMLX_Node* wProd = prDet->GetFirstNodeName("prod");
  const std::string wCodigo = TextoXML(wProd, "cProd");
  TProduto* wProduto = ObjetoDaChave<TProduto>(*FProdutos, wCodigo);
  std::unique_ptr<TProduto> wNovo;
  if (wProduto == nullptr) {
    wNovo = std::make_unique<TProduto>();
    wNovo->Codigo = wCodigo;
    wNovo->Nome = wNovo->Apelido = TextoXML(wProd, "xProd");
    wNovo->Cod_Barras = TextoXML(wProd, "cEAN");
    wNovo->NCM = TextoXML(wProd, "NCM");
    wNovo->CFOP_MRC = TextoXML(wProd, "CFOP");
    wNovo->Unidade = TextoXML(wProd, "uCom");
    wNovo->Genero = Copy(PadLeft(wNovo->NCM, 8, '0'), 1, 2);
  }

  auto wItem = std::make_unique<TItem>();
  const std::string wNItem = Trim(Atributo(prDet, "nItem"));
  if (!wNItem.empty() && !TryStrToInt(wNItem, wItem->Ordem))
    throw ELeituraCFe("Ocorreu um erro ao ler o arquivo XML: valor inválido em nItem (" + wNItem + ").");
  wItem->Produto = wCodigo;
  wItem->CFOP = TextoXML(prDet, "CFOP");
  wItem->UM = TextoXML(prDet, "uCom");
  wItem->Quantidade = DecimalXML(prDet, "qCom");
  wItem->VL_Mercadoria = DecimalXML(prDet, "vProd");
  wItem->VL_Acrescimos = DecimalXML(prDet, "vOutro") + DecimalXML(prDet, "vRatAcr");
  wItem->VL_Desconto = DecimalXML(prDet, "vDesc");
  if (wItem->VL_Desconto == 0) wItem->VL_Desconto = DecimalXML(prDet, "vRatDesc");
  wItem->NCM = wProduto ? wProduto->NCM : wNovo->NCM;
  const double wLiquido = wItem->ValorLiquido();

  if (const TXMLX_Node* wICMS = prDet->GetFirstNodeName("ICMS")) {
    const TXMLX_Node* g = wICMS->GetChildById(0);
    const std::string wCSOSN = TextoXML(g, "CSOSN");
    wItem->ICMS_CST = !wCSOSN.empty() ? wCSOSN : TextoXML(g, "Orig") + "/" + TextoXML(g, "CST");
    wItem->ICMS_Aliquota = DecimalXML(g, "pICMS");
    wItem->ICMS_Valor = DecimalXML(g, "vICMS");
    if (wItem->ICMS_Valor > 0 && wItem->ICMS_Aliquota > 0) {
      wItem->ICMS_Base = Arredonda2(wItem->ICMS_Valor / (wItem->ICMS_Aliquota / 100));
      if (Arredonda2(std::abs(wLiquido - wItem->ICMS_Base)) <= 0.08) wItem->ICMS_Base = wLiquido;
    }
  }
  // PIS and COFINS: the group of the tax situation of prImposto, its CST shared by both. A rate
  // written as a fraction (0.0165) is taken as the percent it stands for.
  auto wLeContribuicao = [&](const char* prImposto, const char* prAliquota, const char* prValor, double& prBase,
                             double& prTaxa, double& prValorLido, double& prBaseQuant, double& prAliqQuant) {
    const TXMLX_Node* wGrupo = prDet->GetFirstNodeName(prImposto);
    if (wGrupo == nullptr) return;
    const TXMLX_Node* g = wGrupo->GetChildById(0);
    wItem->PISCofins_CST = TextoXML(g, "CST");
    prValorLido = DecimalXML(g, prValor);
    prBase = DecimalXML(g, "vBC");
    prBaseQuant = DecimalXML(g, "qBCProd");
    prAliqQuant = DecimalXML(g, "vAliqProd");
    prTaxa = DecimalXML(g, prAliquota);
    if (prValorLido > 0 && prTaxa > 0 && std::abs(Arredonda2(prBase * prTaxa) - Arredonda2(prValorLido)) < 0.03)
      prTaxa *= 100;
  };
  wLeContribuicao("PIS", "pPIS", "vPIS", wItem->PIS_Base, wItem->PIS_Aliquota, wItem->PIS_Valor, wItem->PIS_BaseQuant,
                  wItem->PIS_AliqQuant);
  wLeContribuicao("COFINS", "pCOFINS", "vCOFINS", wItem->Cofins_Base, wItem->Cofins_Aliquota, wItem->Cofins_Valor,
                  wItem->Cofins_BaseQuant, wItem->Cofins_AliqQuant);
  if (const TXMLX_Node* wISS = prDet->GetFirstNodeName("ISSQN")) {
    wItem->ISS_Base = DecimalXML(wISS, "vBC");
    wItem->ISS_Aliq = DecimalXML(wISS, "vAliq");
    wItem->ISS_Valor = DecimalXML(wISS, "vISSQN");
    wItem->ISS_CodCidadeIBGE = TextoXML(wISS, "cMunFG");
    wItem->ISS_CodServFederal = TextoXML(wISS, "cListServ");
    wItem->ISS_Tributacao = IntToStr(InteiroXML(wISS, "cNatOp"));
    if (wItem->ISS_Tributacao == "0") wItem->ISS_Tributacao = TextoXML(wISS, "cSitTrib");
    if (wNovo) wNovo->CodServ = wItem->ISS_CodServFederal;
  }
  if (wNovo) {
    wNovo->ICMS_CST = wItem->ICMS_CST;
    wNovo->PISCofins_CST = wItem->PISCofins_CST;
    wNovo->ICMS_Aliquota = Currency(wItem->ICMS_Aliquota);
    if (wItem->PIS_Aliquota != 0)
      wNovo->PISAliquota = Currency(wItem->PIS_Aliquota);
    else
      wNovo->PISAliquotaQuant = Currency(wItem->PIS_AliqQuant);
    if (wItem->Cofins_Aliquota != 0)
      wNovo->CofinsAliquota = Currency(wItem->Cofins_Aliquota);
    else
      wNovo->CofinsAliquotaQuant = Currency(wItem->Cofins_AliqQuant);
  }

  prCFe->Total_CFe += Currency(wLiquido);
  prCFe->Total_Mercadorias += wItem->VL_Mercadoria;
  prCFe->Total_Acrescimos += wItem->VL_Acrescimos;
  prCFe->Total_Desconto += wItem->VL_Desconto;
  prCFe->Total_ICMS += wItem->ICMS_Valor;
  prCFe->Total_PIS += wItem->PIS_Valor;
  prCFe->Total_Cofins += wItem->Cofins_Valor;
  prCFe->Total_ISS += wItem->ISS_Valor;

  const bool wTemDigito = !SoNumeros(wItem->ICMS_CST).empty();
  if (wTemDigito || Arredonda2(wItem->ICMS_Aliquota) != 0) {
    const std::string wChave = wItem->CFOP + "$" + wItem->ICMS_CST + "$" + FloatToStr(wItem->ICMS_Aliquota);
    double wBase = 0;
    if (wItem->ICMS_Aliquota != 0) {
      wBase = Arredonda2(wItem->ICMS_Valor / (wItem->ICMS_Aliquota / 100));
      if (std::abs(wLiquido - wBase) < 2.0) wBase = wLiquido;
    }
    SomaTotalizador(prCFe->Totalizadores(), wChave, wItem->ICMS_CST, wItem->CFOP, wItem->ICMS_Aliquota, wLiquido, wBase,
                    wItem->ICMS_Valor, 0);
  }
  if (wNovo) {
    AdicionaPossuido(*FProdutos, wCodigo, std::move(wNovo));
    FProdutosDoCFe.push_back(wCodigo);
  }
  const std::string wChaveItem = IntToStr(wItem->Ordem);
  AdicionaPossuido(prCFe->Itens(), wChaveItem, std::move(wItem));
}

TCFE* TCFeExtractorKVT::fGetCFe(int prNumCFe) {
  for (int i = 0; i < FCFes->Count(); ++i) {
    auto* c = static_cast<TCFE*>(FCFes->Objects(i));
    if (c->NumeroDFe == prNumCFe) return c;
  }
  AdicionaErro(-1, "Número de CFe não localizado!", "");
  return nullptr;
}

void TCFeExtractorKVT::pLimpaCFe() {
  FCFes->Clear();
  FErrosEncontrados->Clear();
  FProdutos->Clear();
}

void TCFeExtractorKVT::pPuxaCfeProdutos(TStrings* prCFe, TStrings* prProdutos) const {
  if (prCFe != nullptr)
    for (int i = 0; i < FCFes->Count(); ++i) prCFe->AddObject(FCFes->Strings(i), FCFes->Objects(i));
  if (prProdutos != nullptr)
    for (int i = 0; i < FProdutos->Count(); ++i) prProdutos->AddObject(FProdutos->Strings(i), FProdutos->Objects(i));
}

// ---- TEquipamentoSATDiario ----------------------------------------------------------------------------

TEquipamentoSATDiario::TEquipamentoSATDiario() : FTotalizadores(ListaOrdenada(true)), FProdutos(ListaOrdenada(true)) {}

TEquipamentoSATDiario::~TEquipamentoSATDiario() = default;

void TEquipamentoSATDiario::pAdicionaTotalC890(const std::string& prCST, const std::string& prCFOP,
                                               double prICMS_Aliq, double prVl_Operacao, double prICMS_Base,
                                               double prICMS_Valor, int prObservacao) {
  SomaTotalizador(*FTotalizadores, prCFOP + "$" + FloatToStr(prICMS_Aliq) + "$" + prCST, prCST, prCFOP, prICMS_Aliq,
                  prVl_Operacao, prICMS_Base, prICMS_Valor, prObservacao);
}

std::unique_ptr<TStringList> TEquipamentoSATDiario::fRetornaC860() {
  auto w = std::make_unique<TStringList>();
  if (FTotalizadores->Count() == 0 && FProdutos->Count() == 0) return w;
  w->Add(Linha("C860", {"59", NumeroSerie, DataEFD(Data), IntToStr(NumeroInicial), IntToStr(NumeroFinal)}));
  for (int i = 0; i < FTotalizadores->Count(); ++i)
    w->Add(static_cast<TTotalizador*>(FTotalizadores->Objects(i))->fRetornaSpeed_ICMS("C890"));
  // Product lines by per-unit PIS rate, then CST; lines of equal rate and CST keep their order.
  struct TLinhaProduto {
    std::string FOrdem, FChave;
    TObject* FObjeto;
  };
  std::vector<TLinhaProduto> wLinhas;
  for (int i = 0; i < FProdutos->Count(); ++i) {
    auto* p = static_cast<TItem*>(FProdutos->Objects(i));
    wLinhas.push_back({FormatFloat("000000000.0000", p->PIS_AliqQuant) + ";" + PadLeft(p->PISCofins_CST, 2, '0'),
                       FProdutos->Strings(i), p});
  }
  std::stable_sort(wLinhas.begin(), wLinhas.end(), [](const TLinhaProduto& a, const TLinhaProduto& b) {
    return AnsiCompareText(a.FOrdem, b.FOrdem) < 0;
  });
  // The list keeps that order (unsorted, so later lookups search it by key one by one).
  FProdutos->SetOwnsObjects(false);
  FProdutos->Clear();
  FProdutos->SetSorted(false);
  FProdutos->SetOwnsObjects(true);
  for (const auto& l : wLinhas) {
    FProdutos->AddObject(l.FChave, l.FObjeto);
    w->Add(static_cast<TItem*>(l.FObjeto)->fRegistroC880C870());
  }
  return w;
}

// ---- TProcessosReferenciado ------------------------------------------------------------------

std::string TProcessosReferenciado::fRetornaC890(const std::string& prNumeroSerieSAT, const std::string& prData) const {
  if (prNumeroSerieSAT != NrSerieSAT) return std::string();
  if (DataInicio > prData) return std::string();
  if (!DataFinal.empty() && DataFinal < prData) return std::string();
  return Linha("C890", {NrProcesso, IntToStr(Origem)});
}

// ---- TExportacaoEFDCFe -------------------------------------------------------------------------

TExportacaoEFDCFe::TExportacaoEFDCFe() : FResumosDiarios(ListaOrdenada(true)), FProcessos(ListaOrdenada(true)) {}

TExportacaoEFDCFe::~TExportacaoEFDCFe() = default;

int TExportacaoEFDCFe::EquipamentoAtual() const {
  return FDiaAtual == nullptr ? -1 : FResumosDiarios->IndexOfObject(FDiaAtual);
}

TEquipamentoSATDiario& TExportacaoEFDCFe::DiaAtual() {
  if (FDiaAtual == nullptr)
    throw Exception("Nenhum equipamento SAT e dia informados antes dos valores do CF-e.");
  return *FDiaAtual;
}

void TExportacaoEFDCFe::pAdicionaSATDia(const std::string& prNrSerieSAT, const std::string& prData,
                                        int prDocumentoInicial, int prDocumentoFinal) {
  const std::string wChave = prNrSerieSAT + "$" + prData;
  if (auto* d = ObjetoDaChave<TEquipamentoSATDiario>(*FResumosDiarios, wChave)) {
    d->NumeroInicial = std::min(d->NumeroInicial, prDocumentoInicial);
    d->NumeroFinal = std::max(d->NumeroFinal, prDocumentoFinal);
    FDiaAtual = d;
    return;
  }
  auto d = std::make_unique<TEquipamentoSATDiario>();
  d->NumeroSerie = prNrSerieSAT;
  d->Data = prData;
  d->NumeroInicial = prDocumentoInicial;
  d->NumeroFinal = prDocumentoFinal;
  FDiaAtual = AdicionaPossuido(*FResumosDiarios, wChave, std::move(d));
}

std::unique_ptr<TStringList> TExportacaoEFDCFe::fCommitC860() {
  auto w = std::make_unique<TStringList>();
  for (int i = 0; i < FResumosDiarios->Count(); ++i) {
    auto* d = static_cast<TEquipamentoSATDiario*>(FResumosDiarios->Objects(i));
    auto wLinhas = d->fRetornaC860();
    if (wLinhas->Count() == 0) continue;
    for (int j = 0; j < wLinhas->Count(); ++j) w->Add(wLinhas->Strings(j));
    for (int j = 0; j < FProcessos->Count(); ++j) {
      const std::string l =
          static_cast<TProcessosReferenciado*>(FProcessos->Objects(j))->fRetornaC890(d->NumeroSerie, d->Data);
      if (!l.empty()) w->Add(l);
    }
  }
  return w;
}

// ---- TExportacaoEFDCFe_ICMS ----------------------------------------------------------------------

TExportacaoEFDCFe_ICMS::TExportacaoEFDCFe_ICMS() : FCFes(ListaOrdenada(true)) {}

TExportacaoEFDCFe_ICMS::~TExportacaoEFDCFe_ICMS() = default;

void TExportacaoEFDCFe_ICMS::pAdicionaC800(int prSituacao, int prNumero, double prVl_CFe, double prVl_PIS,
                                           double prVl_Cofins, double prVl_Desconto, double prVl_Mercadorias,
                                           double prVl_Despesas, double prVl_ICMS, double prVl_PISST,
                                           double prVl_CofinsST, const std::string& prChaveAcesso,
                                           const std::string& prCNPJ_CPF, const std::string& prData,
                                           const std::string& prSerieSAT) {
  auto c = std::make_unique<TCFE>();
  c->FDadosEFD = true;
  c->Situacao = prSituacao;
  c->NumeroDFe = prNumero;
  c->Total_CFe = Currency(prVl_CFe);
  c->Total_PIS = prVl_PIS;
  c->Total_Cofins = prVl_Cofins;
  c->Total_Desconto = prVl_Desconto;
  c->Total_Mercadorias = prVl_Mercadorias;
  c->Total_Despesas = prVl_Despesas;
  c->Total_ICMS = prVl_ICMS;
  c->Total_PISST = prVl_PISST;
  c->Total_CofinsST = prVl_CofinsST;
  c->ChaveAcesso = SoNumeros(prChaveAcesso);
  c->CNPJCPFCli = prCNPJ_CPF;
  c->DataEmissao = prData;
  c->NrEquipamentoSAT = prSerieSAT;

  const std::string& k = c->ChaveAcesso;
  if (prSituacao != 0 && prSituacao != 2)
    c->AdicionaErro("[ADVERTÊNCIA] - O campo de situação não possui um valor válido.");
  if (k.empty()) c->AdicionaErro("[ADVERTÊNCIA] - O campo da chave da CF-e não foi informado.");
  if (k.size() != 44) c->AdicionaErro("[ADVERTÊNCIA] - O campo da chave da CF-e difere de 44 campos.");
  if (Copy(k, 1, 2) != UF_IBGE) c->AdicionaErro("[ADVERTÊNCIA] - UF informado difere da UF da chave.");
  if (Copy(k, 21, 2) != "59") c->AdicionaErro("[ADVERTÊNCIA] - Modelo contido na chave é diferente de 59.");
  if (Copy(k, 7, 14) != CNPJ_Empresa)
    c->AdicionaErro("[ADVERTÊNCIA] - CNPJ do emitente difere do CNPJ da empresa.");
  if (!DigitoChaveValido(k)) c->AdicionaErro("[ADVERTÊNCIA] - Digito verificador inválido.");
  // The key carries the year and month of issue (yymm) and the coupon number (six digits).
  if (Copy(k, 3, 4) != Copy(prData, 3, 4))
    c->AdicionaErro("[ADVERTÊNCIA] - Data de emissão contida na chave difere da informada.");
  if (Copy(k, 32, 6) != PadLeft(IntToStr(prNumero), 6, '0'))
    c->AdicionaErro("[ADVERTÊNCIA] - Número do CF-e difere da informada.");

  const std::string wChave = c->ChaveAcesso;
  FCFeAtual = AdicionaPossuido(*FCFes, wChave, std::move(c));
}

void TExportacaoEFDCFe_ICMS::pAdicionaC850(const std::string& prCST, const std::string& prCFOP, double prICMS_Aliq,
                                           double prVl_Operacao, double prICMS_Base, double prICMS_Valor,
                                           int prObservacao) {
  if (FCFeAtual == nullptr) throw Exception("Nenhum CF-e informado antes dos totais de ICMS (C850).");
  if (FCFeAtual->Situacao == 2 || FCFeAtual->Situacao == 3) return;
  SomaTotalizador(FCFeAtual->Totalizadores(),
                  prCST + "$" + prCFOP + "$" + FloatToStr(prICMS_Aliq) + "$" + IntToStr(prObservacao), prCST,
                  CFOP4(prCFOP), prICMS_Aliq, prVl_Operacao, prICMS_Base, prICMS_Valor, prObservacao);
}

void TExportacaoEFDCFe_ICMS::pAdicionaC890(const std::string& prCST, const std::string& prCFOP, double prICMS_Aliq,
                                           double prVl_Operacao, double prICMS_Base, double prICMS_Valor,
                                           int prObservacao) {
  TEquipamentoSATDiario& d = DiaAtual();
  SomaTotalizador(d.Totalizadores(), prCST + "$" + FloatToStr(prICMS_Aliq) + "$" + prCFOP, SoNumeros(prCST),
                  CFOP4(prCFOP), prICMS_Aliq, prVl_Operacao, prICMS_Base, prICMS_Valor, prObservacao);
}

std::unique_ptr<TStringList> TExportacaoEFDCFe_ICMS::fCommitC800(const std::string& prSerieSAT) {
  auto w = std::make_unique<TStringList>();
  for (int i = 0; i < FCFes->Count(); ++i) {
    auto wLinhas = static_cast<TCFE*>(FCFes->Objects(i))->fRetornaEFD_Fiscal_C800(prSerieSAT);
    for (int j = 0; j < wLinhas->Count(); ++j) w->Add(wLinhas->Strings(j));
  }
  return w;
}

// ---- TExportacaoEFDCFe_Contribuicoes ----------------------------------------------------------

void TExportacaoEFDCFe_Contribuicoes::pAdicionaProdutoDia(
    const std::string& prCFOP, const std::string& prProduto, double prVl_Produto, int prCSTPISCofins,
    double prVl_BasePISValor, double prVl_BaseCofinsValor, double prPIS_Aliquota, double prCofins_Aliquota,
    double prVl_PIS, double prVl_Cofins, double prVl_BasePisQuant, double prVl_BaseCofinsQuant,
    double prPIS_AliquotaValor, double prCofins_AliquotaValor, double prVL_Desconto) {
  TEquipamentoSATDiario& d = DiaAtual();
  if (SomenteSAIPisCofins && (prVl_BasePISValor == 0 || prVl_BaseCofinsValor == 0)) return;
  const std::string wChave = prProduto + "$" + IntToStr(prCSTPISCofins) + "$" + prCFOP + "$" +
                             FloatToStr(prPIS_Aliquota) + "$" + FloatToStr(prCofins_Aliquota);
  if (auto* p = ObjetoDaChave<TItem>(d.Produtos(), wChave)) {
    p->VL_Mercadoria += prVl_Produto;
    p->PIS_Base += prVl_BasePISValor;
    p->Cofins_Base += prVl_BaseCofinsValor;
    p->PIS_Valor += prVl_PIS;
    p->Cofins_Valor += prVl_Cofins;
    p->PIS_BaseQuant += prVl_BasePisQuant;
    p->Cofins_BaseQuant += prVl_BaseCofinsQuant;
    p->VL_Desconto += prVL_Desconto;
    return;
  }
  auto p = std::make_unique<TItem>();
  p->Produto = prProduto;
  p->CFOP = CFOP4(prCFOP);
  p->VL_Mercadoria = prVl_Produto;
  p->PISCofins_CST = PadLeft(IntToStr(prCSTPISCofins), 2, '0');
  p->PIS_Base = prVl_BasePISValor;
  p->Cofins_Base = prVl_BaseCofinsValor;
  p->PIS_Aliquota = prPIS_Aliquota;
  p->Cofins_Aliquota = prCofins_Aliquota;
  p->PIS_Valor = prVl_PIS;
  p->Cofins_Valor = prVl_Cofins;
  p->PIS_BaseQuant = prVl_BasePisQuant;
  p->Cofins_BaseQuant = prVl_BaseCofinsQuant;
  p->PIS_AliqQuant = prPIS_AliquotaValor;
  p->Cofins_AliqQuant = prCofins_AliquotaValor;
  p->VL_Desconto = prVL_Desconto;
  TStringList& l = d.Produtos();
  if (l.Sorted()) {
    AdicionaPossuido(l, wChave, std::move(p));
  } else {
    l.AddObject(wChave, p.release());
  }
}

void TExportacaoEFDCFe_Contribuicoes::pAdicionaProcReferenciado(const std::string& prNumeroSerieSAT,
                                                                const std::string& prDataInicio,
                                                                const std::string& prDataFim,
                                                                const std::string& prNrProcesso, int prOrigem) {
  auto p = std::make_unique<TProcessosReferenciado>();
  p->NrSerieSAT = prNumeroSerieSAT;
  p->DataInicio = prDataInicio;
  p->DataFinal = prDataFim;
  p->NrProcesso = prNrProcesso;
  p->Origem = prOrigem;
  AdicionaPossuido(*FProcessos, prNumeroSerieSAT + "$" + prNrProcesso + "$" + IntToStr(prOrigem), std::move(p));
}

}  // namespace escrita
