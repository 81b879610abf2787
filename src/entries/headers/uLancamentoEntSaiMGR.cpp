#include "entries/headers/uLancamentoEntSaiMGR.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/uClasses_YK.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uOKA_EMP_TMOVSTATUS_PADRAO.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace entsai {

// A document number (text column) as a number; nullopt when the field is empty.
std::optional<int64_t> Numero(const Variant& prValor) {
  if (prValor.IsNull()) return std::nullopt;
  const std::string w = SoNumeros(prValor.AsString());
  if (w.empty()) return std::nullopt;
  try {
    return std::stoll(w.substr(0, 18));
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace entsai

bool TLancamentoEntSaiMGR::Inicializa() {
  TLancamentoEntSai::Inicializa();
  FDaoComunicacaoTele = nullptr;
  FImportouComSucesso = true;
  return true;
}

void TLancamentoEntSaiMGR::AjustaCidadeLancamento(int) {}
bool TLancamentoEntSaiMGR::LancarNFeTerceiro() { return false; }

void TLancamentoEntSaiMGR::ZeraValores() {
  const bool wEditando = FState == sdEditDAO || FState == sdInsertDAO;
  if (!wEditando) Edit();
  SetVALORNOTA(Currency());
  SetDESCONTONOTA(Currency());
  if (!wEditando) Post();
}

bool TLancamentoEntSaiMGR::getNotaCancelada() {
  return TVerificaoNotasCanceladas::IsCancelada(GetCODSITNF());
}

bool TLancamentoEntSaiMGR::EmpresaComConfiguracaoICMSSped() {
  if (FDaoEmpresas && FDaoEmpresas->SearchKeyPos("bdCODEMP", {Variant(GetCODEMP())}))
    if (TField* f = FDaoEmpresas->FindField("BDCODCONFICMSSPED")) return f->AsInteger() > 0;
  const Variant w = Conexao().ValorSQL("select BDCODCONFICMSSPED from TEMPRESAS where BDCODEMP = " +
                                       std::to_string(GetCODEMP()));
  return !w.IsNull() && w.AsInt64() > 0;
}

void TLancamentoEntSaiMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TLancamentoEntSai::GetInconsistenciaRegistroDAO(prLista);
  if (prLista && !FLancBloqExistente) {
    const std::string wChave = std::to_string(GetCHAVE());
    const std::string wAspas = QuotedStr(wChave);
    const std::string wDoc = Trim(GetCHAVENFE()).empty() ? std::string() : GetChaveSped();
    const TListaPK wPK = GetObjListaPK();
    auto wAdd = [&](const std::string& prTexto) {
      prLista->Add_Atencao("Lançamento - chave " + prTexto, false, &wPK, ciNenhum, nullptr, wDoc);
    };
    const Variant wIniV = GetNUMDOCINI();
    const Variant wFimV = GetNUMDOCFIM();
    const auto wIni = entsai::Numero(wIniV);
    const auto wFim = entsai::Numero(wFimV);
    if (wIni && *wIni == 0) wAdd(wAspas + ": número do documento inicial não pode ser zero.");
    if (wFim && *wFim == 0) wAdd(wAspas + ": número do documento final não pode ser zero.");
    if (wIni && wFim && *wIni > *wFim)
      wAdd(wAspas + ": número do documento final não pode ser menor que o número do documento inicial.");
    if (GetCODTER() == 0) wAdd(wAspas + ": participante não informado.");
    if (!wIni || !wFim) wAdd(wAspas + ": número do documento não informado.");

    const int wModelo = GetMODELO();
    const bool wTransporte = wModelo == 57 || wModelo == 63 || wModelo == 67;
    if ((wModelo == 55 || wTransporte) && GetCODSITNF() != 5 && EmpresaComConfiguracaoICMSSped()) {
      const std::string wChaveNFe = Trim(SoNumeros(GetCHAVENFE()));
      if (wModelo == 55) {
        if (!TChaveNFE::ValidarChaveNFE(wChaveNFe)) wAdd(wChave + ": chave NFe inválida!");
      } else if (wChaveNFe.empty()) {
        wAdd(wChave + ": chave CTe vazia!");
      } else if (!TChaveNFE::ValidarChaveNFE(wChaveNFe)) {
        wAdd(wChave + ": chave CTe inválida!");
      }
    }
  }
  GetInconsistenciaRegistroItem(prLista);
}

bool TLancamentoEntSaiMGR::LancTransporte(int, int prModelo, const std::string& prClassificacao) {
  const bool wModelo = (prModelo >= 7 && prModelo <= 13) || prModelo == 57 || prModelo == 63 || prModelo == 67;
  if (!wModelo) return false;
  return Pos(".350", Copy(prClassificacao, 2, 4)) > 0 || Pos(".200.206", Copy(prClassificacao, 2, 8)) > 0 ||
         Pos(".900.932", Copy(prClassificacao, 2, 8)) > 0;
}

void TLancamentoEntSaiMGR::SetPendenciaImpSpedC190() {
  TDAOFactory* wItens = nullptr;
  TOKA_EMP_TMOVSTATUS_PADRAOMGR* wStatus = nullptr;
  for (TDAOFactory* a : GetAggregates()) {
    if (!wItens && (a->ClassNameIs("TLancamentoItemEntradaMGR") || a->ClassNameIs("TLancamentoItemSaidaMGR"))) wItens = a;
    if (!wStatus && a->InheritsFrom("TOKA_EMP_TMOVSTATUS_PADRAOMGR"))
      wStatus = static_cast<TOKA_EMP_TMOVSTATUS_PADRAOMGR*>(a);
  }
  if (!wItens || !wStatus || !FindField("BDTOTVALC190")) return;
  for (First(); !Eof(); Next()) {
    const Currency wTotal = FieldByName("BDTOTVALC190").AsCurrency();
    if (!(wTotal > Currency())) continue;
    const int wEmp = GetCODEMP();
    const int wChave = GetCHAVE();
    Currency wSoma;
    if (wItens->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)}))
      for (; !wItens->Eof() && wItens->FieldByName("BDCODEMP").AsInteger() == wEmp &&
             wItens->FieldByName("BDCHAVE").AsInteger() == wChave;
           wItens->Next())
        wSoma += wItens->FieldByName("BDVLRCONTAB").AsCurrency();
    if (wSoma == wTotal) continue;
    int wOrdem = 0;
    if (wStatus->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmp), Variant(wChave)}))
      for (; !wStatus->Eof() && wStatus->GetCODEMP() == wEmp && wStatus->GetCHAVE() == wChave; wStatus->Next())
        wOrdem = std::max(wOrdem, wStatus->GetORDEMSTATUS());
    const std::string wJustificativa = wStatus->GetJustificativa(12);
    wStatus->Append();
    wStatus->SetCODEMP(wEmp);
    wStatus->SetCHAVE(wChave);
    wStatus->SetORDEMSTATUS(wOrdem + 1);
    wStatus->SetCODUSU(WP_CODIGOUSUARIO());
    wStatus->SetCODTIPO(301);
    wStatus->SetCODSTATUSLAN(3);
    wStatus->SetJUSTIFICATIVA(wJustificativa);
    wStatus->SetCODJUS(12);
    const TDateTime wAgora = Now();
    wStatus->SetDATASTATUS(TDateTime(static_cast<int>(wAgora.Value)));
    wStatus->SetHORA(wAgora);
    wStatus->SetREADONLY("TRUE");
    wStatus->SetCODORISTATUS(3);
    wStatus->Post();
    Edit();
    SetCODSTATUSLAN(3);
    Post();
  }
}

TLancamentoEntSaiMGR* TLancamentoEntSaiMGR::CreateMgrSituacaoNF(TComponent* prOwner) {
  TLigacaoTabela w;
  w.DataModule = "dmYKConsulta";
  w.DataSet = "TBOKA_BASE_TTABSITNF";
  w.Tabela = "OKA_BASE_TTABSITNF";
  return CriaMgrTabela<TLancamentoEntSaiMGR>(prOwner, w);
}

void TLancamentoEntSaiMGR::GetSituacaoNF() { CommandText(" select * from OKA_BASE_TTABSITNF"); }

std::string TLancamentoEntSaiMGR::GetDescSituacao(const std::string& prCodigo) {
  int wCodigo = 0;
  try {
    wCodigo = std::stoi(Trim(prCodigo));
  } catch (...) {
    return std::string();
  }
  if (!SearchKey("BDCODSITNF", {Variant(wCodigo)})) return std::string();
  return FieldByName("BDDESCSITNF").AsString();
}

namespace entsai {

void CopiaLinhas(TDAOFactory& N, TDAOFactory& O, int prChave) {
  if (O.RecordCount() == 0 || !SameText(N.GetTableName(), O.GetTableName())) return;
  O.First();
  if (N.GetState() == sdEditDAO || N.GetState() == sdInsertDAO) N.Cancel();
  const std::string wIndiceO = StringReplace(O.GetIndexFieldNamesProperty(), ";BDSESSAO", "", {rfReplaceAll});
  if (!wIndiceO.empty() && N.GetIndexFieldNamesProperty().size() < wIndiceO.size())
    N.SetIndexFieldNamesProperty(wIndiceO);
  int wChave = prChave;
  if (wChave <= 0 && N.RecordCount() > 0 && N.FindField("BDCHAVE")) wChave = N.FieldByName("BDCHAVE").AsInteger();
  const bool wSobrescreve = N.RecordCount() == O.RecordCount();
  if (!wSobrescreve) N.EmptyDataSetDao();
  N.FIsMemoryIntegracao = true;
  N.First();
  for (; !O.Eof(); O.Next()) {
    if (wSobrescreve) N.Edit();
    else N.Append();
    for (const std::string& c : N.FieldNames()) {
      TField* f = O.FindField(c);
      if (!f) continue;
      if (SameText(c, "BDCHAVE") && wChave > 0) N.FieldByName(c).SetAsInteger(wChave);
      else N.FieldByName(c).SetAsVariant(f->AsVariant());
    }
    N.Post();
    if (wSobrescreve) N.Next();
  }
  N.First();
  const int wChaveFilhos = N.FindField("BDCHAVE") ? N.FieldByName("BDCHAVE").AsInteger() : 0;
  for (TDAOFactory* nf : N.GetAggregates())
    for (TDAOFactory* of : O.GetAggregates())
      if (SameText(nf->GetTableName(), of->GetTableName())) {
        CopiaLinhas(*nf, *of, wChaveFilhos);
        break;
      }
}

}  // namespace entsai

void TLancamentoEntSaiMGR::CarregaCampos(TDAOFactory* prDao) {
  if (!prDao || prDao->RecordCount() == 0 || !SameText(GetTableName(), prDao->GetTableName())) return;
  entsai::CopiaLinhas(*this, *prDao, 0);
  First();
  Edit();
}

void TLancamentoEntSaiMGR::SugereNFeImportacao(TDAOFactory* prDadosEmpresa, TLancamentoEntSaiMGR* prLancamento,
                                               TChaveNFE* prChave) {
  if (!prLancamento || !prChave) return;
  prChave->InicializaVariaveis();
  if (prLancamento->GetMODELO() != 55 || !Trim(SoNumeros(prLancamento->GetCHAVENFE())).empty()) return;
  const TDateTime wEmissao = prLancamento->GetDATAEMISSAO();
  if (wEmissao.Value == 0) return;
  prChave->SetRefEmis(FormatDateTime("yymm", wEmissao));
  auto wTexto = [](TDAOFactory* d, const char* c) {
    TField* f = d && d->RecordCount() > 0 ? d->FindField(c) : nullptr;
    return f ? f->AsString() : std::string();
  };
  if (prLancamento->LancarNFeTerceiro()) {
    prChave->SetSiglaUF(wTexto(prLancamento, "BDSIGLAUFTER"));
    prChave->SetCNPJ(SoNumeros(wTexto(prLancamento, "BDCNPJ")));
  } else {
    prChave->SetSiglaUF(wTexto(prDadosEmpresa, "BDSIGLAUF"));
    prChave->SetCNPJ(SoNumeros(wTexto(prDadosEmpresa, "BDCNPJEMP")));
  }
  prChave->SetModelo(std::to_string(prLancamento->GetMODELO()));
  prChave->SetSerie(prLancamento->GetSerie());
  prChave->SetNumDoc(prLancamento->GetNUMDOCINI().IsNull() ? std::string() : prLancamento->GetNUMDOCINI().AsString());
}

void TLancamentoEntSaiMGR::ChamaTelaTotais(const std::string& prTela) {
  auto wSQL = std::make_unique<TStringList>();
  wSQL->SetText(GetSQLCommandText());
  TPackagesUtil::CarregaFormParamsObj(prTela, this, {TObjetoTela(static_cast<TObject*>(wSQL.get()))});
}

void TLancamentoEntSaiMGR::ChamaTelaTotaisPorEstado() { ChamaTelaTotais("TfrConsultaTotLanEspEstado"); }
void TLancamentoEntSaiMGR::ChamaTelaTotaisPorNatureza() { ChamaTelaTotais("TfrConsultaTotLanEspNatureza"); }
void TLancamentoEntSaiMGR::ChamaTelaTotaisPorProdutoNCM() { ChamaTelaTotais("TfrConsultaTotLanEspNCM"); }
void TLancamentoEntSaiMGR::ChamaTelaTotaisPorTerceiro() { ChamaTelaTotais("TfrConsultaTotLanEspTerceiros"); }

void TLancamentoEntSaiMGR::InformaInconsistenciaItens(TInconsistencias_KVT* prLista) {
  if (!FDAOItem || !prLista || !FDAOItem->InheritsFrom("TLancamentoItemPadraoMGR")) return;
  static_cast<TLancamentoItemPadraoMGR*>(FDAOItem)->SetLancOnLineInconsistente(prLista->Count() !=
                                                                               FQtdRegInconsDAOAtu);
}

void TLancamentoEntSaiMGR::ChecaItensMercadorias(TInconsistencias_KVT* prLista, bool prEntrada) {
  TLancamentoPadraoMGR::GetInconsistenciaRegistroItem(prLista);
  TDAOFactory* I = nullptr;
  const char* wDataSet = prEntrada ? "tbMovimentoEntradaItens" : "tbMovimentoSaidaItens";
  for (TDAOFactory* a : GetAggregates())
    if (SameText(a->GetDataSetName(), wDataSet)) {
      I = a;
      break;
    }
  if (!I || !prLista) return;
  auto* wItemMgr = I->InheritsFrom("TLancamentoItemPadraoMGR") ? static_cast<TLancamentoItemPadraoMGR*>(I) : nullptr;
  const TDateTime wData = prEntrada ? FieldByName("BDDATAENTRADAENT").AsDateTime() : GetDATAEMISSAO();
  if (wItemMgr) {
    wItemMgr->SetDataLan(wData);
    wItemMgr->SetParticipante(GetCodigoTerceiroBaseOuImportacao());
  }

  const std::string wPalavra = prEntrada ? "entrada" : "saída";
  const int wEmp = GetCODEMP();
  const int wChave = GetCHAVE();
  const std::string wAspas = QuotedStr(std::to_string(wChave));
  const std::string wDoc = Trim(GetCHAVENFE()).empty() ? std::string() : GetChaveSped();
  const TListaPK wPK = GetObjListaPK();
  const int wModelo = GetMODELO();
  TField* wSigla = FindField("bdSIGLAUFTER");
  const bool wEX = wSigla && UpperCase(Trim(wSigla->AsString())) == "EX";
  auto wNatureza = [&](const std::string& prCodNat) -> std::string {
    const std::string wDig = SoNumeros(prCodNat);
    if (wDig.empty() || wDig.size() > 9) return std::string();
    if (wItemMgr && wItemMgr->GetDAONaturezaOperacao())
      return wItemMgr->GetDAONaturezaOperacao()->GetClassificaocaNatureza(std::stoi(wDig));
    const Variant v = Conexao().ValorSQL("select BDCLASSIFICACAO from OKA_BASE_TNATOP where BDCODNAT = " + wDig);
    return v.IsNull() ? std::string() : v.AsString();
  };

  int wLinhas = 0;
  bool wExistente = false;
  for (I->First(); !I->Eof() && !FLancBloqExistente; I->Next()) {
    if (I->FieldByName("BDCODEMP").AsInteger() != wEmp || I->FieldByName("BDCHAVE").AsInteger() != wChave) continue;
    ++wLinhas;
    AddLogProcesso(std::string(prEntrada ? "Entradas" : "Saídas") + ", chave: " + std::to_string(wChave) +
                   ". IsMemoryIntegracao: " + (FIsMemoryIntegracao ? "True" : "False"));
    bool wAchou = false;
    if (!FIsMemoryIntegracao && FDAONotasExistentes)
      wAchou = prEntrada ? FDAONotasExistentes->FindEntrada(this, I, wChave)
                         : FDAONotasExistentes->FindSaida(this, I, wChave);
    if (wAchou) {
      wExistente = true;
      const std::string wPecas = QuotedStr(GetESPECIE()) + ", série " + QuotedStr(GetSerie());
      const std::string wIni = GetNUMDOCINI().IsNull() ? std::string() : GetNUMDOCINI().AsString();
      const std::string wFim = GetNUMDOCFIM().IsNull() ? std::string() : GetNUMDOCFIM().AsString();
      const std::string wTer = QuotedStr(std::to_string(GetCODTER()));
      if (prEntrada) {
        TComponent* wDono = Owner();
        if (!wDono || !wDono->Owner() || wDono->Owner()->ClassNameIs("TfrConsultaSegregacaoCFOP")) continue;
        if (FImportacaoPulvoKVT && getNotaCancelada()) {
          const std::string m = "Lançamento de entrada cancelado: espécie " + wPecas + ", documento " +
                                QuotedStr(wIni) + ", participante " + wTer;
          AddLogProcesso(m);
          prLista->Add_Atencao(m, false, nullptr, ciNenhum, nullptr, "");
        } else {
          const std::string m = "Lançamento de entrada existente: espécie " + wPecas + ", documento " +
                                QuotedStr(wIni) + ", participante " + wTer;
          AddLogProcesso(m);
          prLista->Add_Atencao(m, false, &wPK, ciRegistroDuplicado, nullptr, "");
        }
      } else {
        const std::string m = "Lançamento de saída existente: espécie " + wPecas + ", documento inicial " +
                              QuotedStr(wIni) + ", documento final " + QuotedStr(wFim) + ", participante " + wTer;
        AddLogProcesso(m);
        prLista->Add_Atencao(m, false, &wPK, ciRegistroDuplicado, nullptr, "");
      }
      FLancBloqExistente = true;
      continue;
    }

    // Nature of the line against the states of company and participant.
    int wUFTer = FCODUFTer;
    if (!prEntrada) {
      TField* c = FindField("BDCODCID");
      const int wCid = c ? c->AsInteger() : 0;
      if (wCid > 0) {
        const Variant u = Conexao().ValorSQL("select BDCODUF from TCIDADE where BDCODCID = " + std::to_string(wCid));
        if (!u.IsNull()) wUFTer = static_cast<int>(u.AsInt64());
      }
    }
    if (wUFTer < 1) continue;
    const std::string wCodNat = Trim(I->FieldByName("BDCODNAT").AsString());
    if (wCodNat.empty()) continue;
    const char wPrimeiro = wCodNat[0];
    const bool wMesmaUF = wUFTer == FCODUFEmp;
    char wEsperado;
    if (prEntrada) wEsperado = wEX ? '3' : (wMesmaUF ? '1' : '2');
    else wEsperado = wEX ? '7' : (wMesmaUF ? '5' : '6');
    if (wPrimeiro == wEsperado) continue;
    if (!prEntrada && !wEX && wPrimeiro == '5' && (wModelo == 59 || wModelo == 65)) continue;
    const std::string wClassificacao = wNatureza(wCodNat);
    TField* wPode = I->FindField("BDPODECFOP");
    bool wEscapa = (wPode && wPode->AsInteger() == 1) ||
                   LancTransporte(prEntrada ? tmEntradas : tmSaidas, wModelo, wClassificacao);
    if (prEntrada) wEscapa = wEscapa || TValidaCFOP::IsCFOPRetornoMercadoria(wCodNat);
    else if (wEX) wEscapa = wEscapa || wModelo == 59 || wModelo == 65;
    if (wEscapa) continue;
    TOKA_BASE_TACOESINCONSMGR* A = FOKA_BASE_TACOESINCONSMGR;
    if (A && A->RecordCount() > 0 && (prEntrada ? A->GetENTAJUCFOP() : A->GetSAIAJUCFOP())) {
      I->Edit();
      I->FieldByName("BDCODNAT").SetAsString(std::string(1, wEsperado) + wCodNat.substr(1));
      I->Post();
      continue;
    }
    if (wEX && (prEntrada ? (wPrimeiro == '1' || wPrimeiro == '2' || wPrimeiro == '3')
                          : (wPrimeiro == '5' || wPrimeiro == '6' || wPrimeiro == '7')))
      continue;
    prLista->Add_Atencao("Item do lançamento de " + wPalavra + ": chave " + wAspas + ", ordem " +
                             QuotedStr(std::to_string(I->FieldByName("BDORDEM").AsInteger())) +
                             " com natureza de operação inválida!",
                         false, &wPK, ciNenhum, nullptr, wDoc);
  }
  if (wLinhas == 0 && !wExistente && !FLancBloqExistente)
    prLista->Add_Atencao("Lançamento de " + wPalavra + " - chave " + wAspas +
                             ": lançamento sem nenhuma natureza informada!",
                         false, &wPK, ciNenhum, nullptr, wDoc);
}

std::string TLancamentoEntSaiMGR::MontaSQLConsultaF9(const std::string& prAlias, const std::string& prFiltroDigitou,
                                                     bool prFiltraPeloMeio, const std::string& prFiltraFieldName,
                                                     const std::string& prSelect) {
  if (prFiltraFieldName.empty()) return std::string();
  if (!IdentificadorSQLValido(prFiltraFieldName))
    throw Exception("Coluna de pesquisa inválida: " + prFiltraFieldName + ".");
  const std::string wPrefixo = prFiltraPeloMeio ? "%" : "";
  const size_t wPonto = prFiltraFieldName.find('.');
  const std::string wColuna = wPonto == std::string::npos ? prFiltraFieldName : prFiltraFieldName.substr(wPonto + 1);
  if (ContainsText(prFiltraFieldName, "BDNOMETER")) {
    std::string w = StringReplace(prSelect, "/*wherenome*/",
                                  "where  UPPER(" + wColuna + ")  LIKE " +
                                      QuotedStr(wPrefixo + AnsiUpperCase(prFiltroDigitou) + "%"),
                                  {rfReplaceAll});
    w = StringReplace(w, "/*OrderByNome*/", "order by (UPPER(BDNOMETER collate WIN_PTBR))", {rfReplaceAll});
    return StringReplace(w, "LEFT OUTER JOIN/*joinnome*/", "INNER JOIN", {rfReplaceAll});
  }
  std::string wCondicao;
  if (ContainsText(prFiltraFieldName, "BDDAT")) {
    const std::string f = "cast(" + prFiltraFieldName + " as char(10))";
    wCondicao = "substring(" + f + " from 9 for 2) || substring(" + f + " from 6 for 2) || substring(" + f +
                " from 1 for 4) like " + QuotedStr(wPrefixo + prFiltroDigitou + "%");
  } else {
    wCondicao = " UPPER(" + prAlias + "." + wColuna + ")  LIKE " +
                QuotedStr(wPrefixo + AnsiUpperCase(prFiltroDigitou) + "%");
  }
  return " select first 99 * from (" + prSelect + ") " + prAlias + " where " + wCondicao;
}

std::string TLancamentoEntSaiMGR::GetSQLInconsistencias() {
  return fGetSQLInconsistencias(GetSessaoImp(), RecordCount() > 0 ? GetCODEMP() : FCodEmpresa, Owner());
}

std::string TLancamentoEntSaiMGR::fGetSQLInconsistencias(int prSessao, int prEmpresa, TComponent* prOwner) {
  std::string wIncon, wCab, wItens, wPalavra, wPrefixo;
  if (InheritsFrom("TLancamentoSaidaMGR")) {
    wIncon = "OKA_INCON_TMOVSAI";
    wCab = "TMP_OKA_EMP_TMOVSAI_TEMP";
    wItens = "TMP_OKA_EMP_TMOVSAIITENS_TEMP";
    wPalavra = "saída";
    wPrefixo = "SAI";
  } else {
    wIncon = "OKA_INCON_TMOVENT";
    wCab = "TMP_OKA_EMP_TMOVENT_TEMP";
    wItens = "TMP_OKA_EMP_TMOVENTITENS_TEMP";
    wPalavra = "entrada";
    wPrefixo = "ENT";
  }
  const Variant wPlanoV = Conexao().ValorSQL("SELECT SP.BDCODPLANOONLINE FROM SP_CONSULTAEMPRESAS_SIS(" +
                                             std::to_string(GetRefMicro()) + ", " + std::to_string(prEmpresa) +
                                             ", NULL) SP");
  const std::string wPlano = wPlanoV.IsNull() ? std::string("0") : std::to_string(wPlanoV.AsInt64());
  auto wTexto = [](const std::string& prCampo) { return "coalesce(cast(" + prCampo + " as varchar(60)), '')"; };
  const std::string wPalavraQ = QuotedStr(wPalavra);
  const bool wMemoria = prOwner && prOwner->InheritsFrom("TDAOFactory") &&
                        static_cast<TDAOFactory*>(prOwner)->FIsMemoryIntegracao;
  TStringListSQL S;
  S.Add("SELECT DISTINCT IC.BDCODEMP, IC.BDCHAVE, IC.BDSESSAO, IC.BDCODINCONSISTENCIA,");
  S.Add(" CASE");
  S.Add("  WHEN IC.BDCODINCONSISTENCIA = 38 THEN 'Item do lançamento de ' || " + wPalavraQ +
        " || ': Chave ''' || IC.BDCHAVE || ''', ordem ''' || " + wTexto("IC.BDORDEM") +
        " || ''' ' || coalesce(M.BDDESCRICAO, '')");
  S.Add("  WHEN IC.BDCODINCONSISTENCIA = 22 THEN 'Lançamento de ' || " + wPalavraQ +
        " || ' existente: espécie ''' || " + wTexto("MOV.BDESPECIE") + " || ''', série ''' || " + wTexto("MOV.BDSERIE") +
        " || ''', documento inicial ''' || " + wTexto("MOV.BDNUMDOCINI") + " || ''', documento final ''' || " +
        wTexto("MOV.BDNUMDOCFIM") + " || '''' || CASE WHEN MOV.BDALTCODTER > 0 THEN ', participante ''' || "
        "MOV.BDALTCODTER || '''' ELSE '' END");
  S.Add("  ELSE 'Lançamento de ' || " + wPalavraQ + " || ': Chave ' || IC.BDCHAVE || ' - ' ||");
  S.Add("   CASE WHEN IC.BDCODINCONSISTENCIA = 126 THEN 'Nota de cancelamento com chave ' || " +
        wTexto("MOV.BDCHAVENFECANC") + " || ' não localizada' ELSE coalesce(M.BDDESCRICAO, '') END ||");
  S.Add("   CASE WHEN IC.BDCODINCONSISTENCIA IN (27, 28, 29, 30, 31, 32, 39, 40, 41, 43, 44, 128, 145) THEN");
  S.Add("    ' (plano: " + wPlano + " - CFOP: ' || substring(" + wTexto("IC.BDCODNAT") +
        " from 1 for 1) || '.' || substring(" + wTexto("IC.BDCODNAT") + " from 2 for 3) || '-' || substring(" +
        wTexto("IC.BDCODNAT") + " from 5 for 3) || ' - condição: ' ||");
  S.Add("    CASE IC.BDCONDPGTO WHEN 0 THEN 'Vista' WHEN 1 THEN 'Prazo' ELSE 'Outras' END || '). '");
  S.Add("   ELSE '' END");
  S.Add(" END AS BDDESCRICAO,");
  S.Add(" M.BDCLASSIFICACAO, M.BDCODINCONSISTENCIA AS BDCODINCONSISTENCIAM, " + wPlano +
        " AS BDCODPLANOONLINE, IC.BDCONDPGTO, IC.BDCODNAT,");
  S.Add(" N.BDCLASSIFICACAO AS BDCLASSIFICACAONAT, MOV.BDCHAVENFE, MOV.BDMODELO, '" + wPrefixo +
        "' AS PREFMOV, MOV.bdSERIE, MOV.BDNUMDOCINI, MOV.BDDATAEMISSAO");
  S.Add(" FROM " + wIncon + " IC");
  S.Add(" INNER JOIN " + wCab +
        " MOV ON (MOV.BDCODEMP = IC.BDCODEMP AND MOV.BDCHAVE = IC.BDCHAVE AND MOV.BDSESSAO = IC.BDSESSAO)");
  S.Add(" LEFT JOIN " + wItens +
        " ITE ON (ITE.BDCODEMP = IC.BDCODEMP AND ITE.BDCHAVE = IC.BDCHAVE AND ITE.BDORDEM = IC.BDORDEM AND "
        "ITE.BDSESSAO = IC.BDSESSAO)");
  S.Add(" LEFT JOIN TINCONSISTENCIAS M ON (M.BDCODINCONSISTENCIA = IC.BDCODINCONSISTENCIA)");
  S.Add(" LEFT JOIN OKA_BASE_TNATOP N ON (N.BDCODNAT = IC.BDCODNAT)");
  S.Add(" WHERE IC.BDSESSAO = " + std::to_string(prSessao));
  S.Add(" AND IC.BDTIPOINCON IN(1, 2)");
  if (wMemoria) S.Add(" AND (IC.BDCODINCONSISTENCIA <> 22)");
  S.Add(" ORDER BY IC.BDSESSAO, IC.BDCODEMP, IC.BDCHAVE");
  return S.GetSQL();
}

}  // namespace escrita

#include "entries/headers/uLancamentoSaidaDB.h"

namespace escrita {

int TLancamentoSaidaMGR::GetNovoNumeroDocumento(int prCodEmp, const std::string& prEspecie, const std::string& prSerie,
                                                int prModelo) {
  // The numbers are text columns: only numeric ones take part, compared as numbers (as text "99"
  // would come after "150").
  std::unique_ptr<TDAOFactory> w(
      TDAOFactory::Create(this, "dmYKEmpresaConsulta", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpTable, ""));
  w->SetConexao(&Conexao());
  TTextoSQL wSQL(
      "select coalesce(max(cast(BDNUMDOCFIM as bigint)), 0) + 1 as BDNUMDOC from OKA_EMP_TMOVSAI where BDCODEMP = ");
  wSQL << prCodEmp << " and upper(BDESPECIE) = ";
  wSQL.Literal(AnsiUpperCase(prEspecie));
  wSQL << " and upper(BDSERIE) = ";
  wSQL.Literal(AnsiUpperCase(prSerie));
  wSQL << " and bdMODELO = " << prModelo << " and trim(BDNUMDOCFIM) similar to '[0-9]{1,18}'";
  w->CommandText(wSQL.Texto());
  return static_cast<int>(w->FieldByName("BDNUMDOC").AsLargeInt());
}

}  // namespace escrita
